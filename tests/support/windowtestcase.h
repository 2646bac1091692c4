#ifndef WINDOWTESTCASE_H
#define WINDOWTESTCASE_H

#include "support/schemafixture.h"
#include "support/tempworkdir.h"
#include "support/windowdriver.h"
#include "support/windowfixture.h"

#include <QObject>

#include <memory>

// Base of the test classes that start windows: every test function runs in a working
// folder of its own, with a database path inside it.
class WindowTestCase : public QObject
{
    Q_OBJECT

protected:
    // Builds the database at dbPath from the statements and starts a window on it.
    std::unique_ptr<Brevant> windowOn(const QStringList &statements);

    std::unique_ptr<TempWorkDir> work;
    QString dbPath;

private slots:
    void init();
    void cleanup();
};

#endif // WINDOWTESTCASE_H
