#ifndef CHOOSENAMEFORM_H
#define CHOOSENAMEFORM_H

#include <QDialog>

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
    // never reaches the handler of an earlier, cancelled or replaced use.
    template <typename Receiver, typename Handler>
    void ask(const QString &proposedName, const Receiver *receiver, Handler handler)
    {
        disconnect(currentUse);
        clear();
        if (!proposedName.isEmpty())
            setName(proposedName);
        show();
        currentUse = connect(this, &QDialog::accepted, receiver, handler);
    }

    // The handler's first step: ends its use and gives the name exactly as typed.
    QString takeName();

    Ui_chooseNameForm *ui;

private:
    QMetaObject::Connection currentUse;
};

#endif // CHOOSENAMEFORM_H
