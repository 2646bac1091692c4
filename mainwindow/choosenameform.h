#ifndef CHOOSENAMEFORM_H
#define CHOOSENAMEFORM_H

#include <QDialog>
#include <QPointer>
#include <QQueue>

#include <functional>

class Ui_chooseNameForm;

// Asks for a name without blocking; each use connects its own handler to accepted().
class chooseNameForm : public QDialog
{
    Q_OBJECT

public:
    explicit chooseNameForm(QWidget *parent = nullptr);
    ~chooseNameForm() override;

    QString name() const;
    void clear();
    void setName(const QString &text);

    // One use of the dialog: empties it, proposes a name (none when empty), shows it
    // without waiting and connects `handler` for this use only, so that an acceptance
    // never reaches the handler of an earlier, cancelled use. A use asked for while another
    // is open waits for that one to end and then takes the dialog: none is dropped.
    // `shown` runs when the use takes the dialog, for what the handler reads of its own.
    template <typename Receiver, typename Handler>
    void ask(const QString &proposedName, const Receiver *receiver, Handler handler,
             std::function<void()> shown = {})
    {
        const QPointer<const QObject> alive(receiver);
        waiting.enqueue([this, proposedName, alive, receiver, handler, shown] {
            if (!alive)
                return false;
            clear();
            if (!proposedName.isEmpty())
                setName(proposedName);
            show();
            currentUse = connect(this, &QDialog::accepted, receiver, handler);
            if (shown)
                shown();
            return true;
        });
        if (!open) {
            startWaitingUse();
            if (open)
                emit askingChanged(true);
        }
    }

    // The handler's first step: ends its use and gives the name exactly as typed.
    QString takeName();

    // A use is open: the dialog waits for its name.
    bool isAsking() const { return open; }

    // Ok or Cancel ends the use; the handler of an accepted one has run when the next
    // waiting use takes the dialog.
    void done(int result) override;

    Ui_chooseNameForm *ui;

signals:
    // True when a use opens the dialog, false when the last waiting use has ended.
    void askingChanged(bool asking);

private:
    void startWaitingUse();

    QMetaObject::Connection currentUse;
    // Each shows the dialog for one use; false when its receiver is gone.
    QQueue<std::function<bool()>> waiting;
    bool open = false;
};

#endif // CHOOSENAMEFORM_H
