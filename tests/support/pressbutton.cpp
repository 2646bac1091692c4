/*
 * Clicks a button only once it exists and is enabled, failing the test otherwise.
 */
#include "pressbutton.h"

#include <QAbstractButton>
#include <QTest>

void pressButton(QAbstractButton *button)
{
    if (!button) {
        QTest::qFail("the button is missing", __FILE__, __LINE__);
        return;
    }
    if (!button->isEnabled()) {
        // A button without text is named in the failure by its object name.
        const QString name = button->text().isEmpty() ? button->objectName() : button->text();
        QTest::qFail(qPrintable(QStringLiteral("%1 is disabled").arg(name)), __FILE__, __LINE__);
        return;
    }
    button->click();
}
