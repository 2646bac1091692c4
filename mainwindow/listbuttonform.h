#ifndef LISTBUTTONFORM_H
#define LISTBUTTONFORM_H

#include "datastore/namecodec.h"

#include <QIcon>
#include <QString>
#include <QWidget>

class Ui_ListButtonForm;

// A button of the left strip: it stands either for a table or for a saved filter, shows
// the display name and hands back the internal names when pushed.
class ListButtonForm : public QWidget
{
    Q_OBJECT

public:
    explicit ListButtonForm(QWidget *parent = nullptr);
    ~ListButtonForm() override;

    void setListName(const QString &tableName);
    void setFilter(const QString &filterName, const QString &tableName);
    void setIcon(const QIcon &icon);

signals:
    void changeList(QString lName);
    void changeListAndFilter(QString savedFilterTable, QString savedFilterName);

public slots:
    void pushed();

public:
    // Read by the main window, which removes the buttons of a removed table by name.
    Ui_ListButtonForm *ui;
    QString listName;
    bool isFilter = false;
    QString savedFilterTable;
    QString savedFilterName;
    NameCodec codec;
};

#endif // LISTBUTTONFORM_H
