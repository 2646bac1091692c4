/*
 * Starts a window the way the program does at launch, and wraps Qt's meta-object calls so that a
 * test can reach a window slot by its name. Each callSlot overload passes its arguments as typed
 * Q_ARGs. The overload chosen must match the slot's parameter types, or the call is not made.
 */
#include "windowfixture.h"

#include <QFile>
#include <QListWidget>
#include <QtTest>

std::unique_ptr<Brevant> startWindow(const QString &dbPath)
{
    // Only a non-empty path is written. If the file cannot be opened for writing, nothing is
    // written and the window is still made.
    if (!dbPath.isEmpty()) {
        QFile lastDb(QStringLiteral("lastDb.dat"));
        if (lastDb.open(QIODevice::WriteOnly))
            lastDb.write(dbPath.toLocal8Bit());
    }
    return std::make_unique<Brevant>();
}

void callSlot(Brevant *window, const char *slot)
{
    // invokeMethod returns false when the window has no slot of that name taking these argument
    // types; the slot name becomes the failure message.
    QVERIFY2(QMetaObject::invokeMethod(window, slot), slot);
}

void callSlot(Brevant *window, const char *slot, const QString &argument)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot, Q_ARG(QString, argument)), slot);
}

void callSlot(Brevant *window, const char *slot, int argument)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot, Q_ARG(int, argument)), slot);
}

void callSlot(Brevant *window, const char *slot, bool argument)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot, Q_ARG(bool, argument)), slot);
}

void callSlot(Brevant *window, const char *slot, const QString &first, int second)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot, Q_ARG(QString, first), Q_ARG(int, second)), slot);
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}
