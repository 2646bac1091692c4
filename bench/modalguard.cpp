#include "modalguard.h"

#include "mainwindow/progressbarform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {
const int idleInterval = 20;
} // namespace

ModalGuard::ModalGuard(QObject *parent) : QObject(parent)
{
    timer.setInterval(idleInterval);
    connect(&timer, &QTimer::timeout, this, &ModalGuard::poll);
    timer.start();
}

void ModalGuard::expect(const QString &text, QMessageBox::StandardButton answer)
{
    expected.enqueue({text, answer});
    // Answered as soon as it opens, so that the wait does not join the timing.
    timer.setInterval(0);
}

void ModalGuard::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || qobject_cast<progressBarForm *>(modal))
        return;

    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (!expected.isEmpty() && box->text() == expected.head().text) {
            QAbstractButton *button = box->button(expected.dequeue().answer);
            if (expected.isEmpty())
                timer.setInterval(idleInterval);
            if (button) {
                button->click();
                return;
            }
        }
        seen << box->text();
        std::fprintf(stderr, "!! message box: %s\n", qPrintable(box->text()));
        // Escape first: on a question it is the answer that changes nothing.
        QAbstractButton *button = box->escapeButton();
        for (auto standard : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
            if (!button)
                button = box->button(standard);
        if (!button)
            button = box->defaultButton();
        if (button)
            button->click();
        else
            box->done(0);
        return;
    }

    seen << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
    std::fprintf(stderr, "!! modal dialog: %s\n", qPrintable(seen.last()));
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}
