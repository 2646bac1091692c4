/*
 * Watches for modal windows while the bench runs and closes each one, logging and recording it,
 * except the progress form and questions registered through answerYes. A 20 ms timer drives poll,
 * which dismisses whatever modal widget is active. An application-wide event filter, installed
 * only while questions are pending, catches the Show event of a matching box and queues a click on
 * its Yes. The box being answered is kept in `answering` so that poll neither counts nor clicks it
 * meanwhile.
 */
#include "modalguard.h"

#include "mainwindow/progressbarform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

ModalGuard::ModalGuard(QObject *parent) : QObject(parent)
{
    // Every 20 ms the active modal widget is checked, so a box stays open at most about that long
    // before poll acts.
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, &ModalGuard::poll);
    timer.start();
}

void ModalGuard::answerYes(const QString &question)
{
    if (expected.isEmpty())
        qApp->installEventFilter(this); // only while a question is awaited: it sees every event
    expected << question;
}

bool ModalGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (!box || !expected.contains(box->text()))
        return false;
    QAbstractButton *yes = box->button(QMessageBox::Yes);
    if (!yes)
        return false;
    // Only one copy of the text is removed, so registering the same question twice answers two
    // boxes.
    expected.removeOne(box->text());
    answering = box;
    if (expected.isEmpty())
        qApp->removeEventFilter(this);
    // Clicked from the box's own event loop, once it runs.
    QMetaObject::invokeMethod(yes, &QAbstractButton::click, Qt::QueuedConnection);
    return false;
}

void ModalGuard::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || qobject_cast<progressBarForm *>(modal))
        return;

    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // Its queued Yes click has not run yet, so it is skipped here rather than counted or
        // clicked some other way.
        if (box == answering)
            return;
        seen << box->text();
        std::fprintf(stderr, "!! message box: %s\n", qPrintable(box->text()));
        // Escape first: on a question it is the answer that changes nothing.
        QAbstractButton *button = box->escapeButton();
        // Without an escape button, No is tried first, then Cancel, then Ok.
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

    // Other modal widgets are recorded by class name and window title.
    seen << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
    std::fprintf(stderr, "!! modal dialog: %s\n", qPrintable(seen.last()));
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}
