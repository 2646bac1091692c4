#ifndef CALCFORM_H
#define CALCFORM_H

#include "datastore/namecodec.h"

#include <QString>
#include <QWidget>

class Ui_calcForm;

// One row of the calculator page: a numeric column, its total and the three exclusive
// buttons that say whether the column adds to, subtracts from or stays out of the
// grand total.
class calcForm : public QWidget
{
    Q_OBJECT

public:
    explicit calcForm(QWidget *parent = nullptr);
    ~calcForm() override;

    void setName(const QString &column);
    void setType(const QString &type);
    QString name() const;
    bool moneyFormat() const;
    int operation() const;
    void resetValue();
    void addValue(double v);
    // Shows a running total as addValue writes it.
    void showTotal(double total);

private:
    void showTotalText(const QString &text);

    Ui_calcForm *ui;
    NameCodec codec;
    QString columnName;
    bool isMoney = false;
};

#endif // CALCFORM_H
