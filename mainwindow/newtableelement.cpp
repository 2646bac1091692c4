#include "mainwindow/newtableelement.h"

#include "ui_newtableelement.h"

#include <QComboBox>

namespace {

// In the order the type box offers them; SUBTABLE stays last, so that removing it from
// a row leaves every other item at the index of its type name.
const char *const offeredTypes[] = {
    "STRINGFORMAT", "DATEFORMAT", "INTEGERFORMAT", "REALFORMAT", "MONEYFORMAT", "IMAGEFORMAT",
    "PDFFORMAT",    "BOOLFORMAT", "MAILFORMAT",    "LINKFORMAT", "URLFORMAT",   "SUBTABLEFORMAT",
};

const QString userPathColumn = QStringLiteral("NLONGSTRINGFORMAT_UserPath");

} // namespace

newTableElement::newTableElement(QWidget *parent) : QWidget(parent), ui(new Ui_newTableElement)
{
    ui->setupUi(this);
    for (const char *typeName : offeredTypes)
        addType(QString::fromLatin1(typeName));
    ui->tableElementsPages->setCurrentWidget(ui->newElemPage);
    ui->subFrame->hide();
    ui->cbExistList2->hide();
    ui->verticalLayout->setAlignment(Qt::AlignTop);

    connect(ui->pbAddNew, &QPushButton::clicked, this, &newTableElement::sendNewAdd);
    connect(ui->cbFromTable, &QCheckBox::toggled, this, &newTableElement::changeNewFieldType);
    // The types are in place before this, so building the row changes no type.
    connect(ui->cbExistList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { changeSelectedTable(ui->cbExistList->itemText(index)); });
    connect(ui->cbType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { changeFieldType(ui->cbType->itemText(index)); });

    ui->cbFromTable->setText(QStringLiteral("Inserisci Campo Da Tabella"));
    ui->cbRequired->setText(QStringLiteral("Richiesto"));
    ui->pbAddNew->setToolTip(QStringLiteral("Aggiungi un nuovo campo alla tabella"));
}

newTableElement::~newTableElement()
{
    clearSubElements();
    delete ui;
}

void newTableElement::addType(const QString &typeName)
{
    ui->cbType->insertItem(typeCount, codec.stripFormat(typeName));
    ++typeCount;
    typeNames << typeName;
    sqlTypes << codec.sqlTypeOf(typeName);
}

void newTableElement::addExistingField(const QString &column)
{
    existingFields << column;
    ui->cbExistField->addItem(codec.fieldNameOf(column));
}

void newTableElement::clearSubElements()
{
    qDeleteAll(subElements); // each leaves subLayout as it goes
    subElements.clear();
}

QPair<QString, QString> newTableElement::getElement() const
{
    if (ui->cbFromTable->isChecked()) {
        const int field = ui->cbExistField->currentIndex();
        if (field < 0 || field >= existingFields.size())
            return {}; // the chosen table offers no column to point at
        return {QLatin1Char('X') + codec.internalName(ui->cbExistList->currentText()) + QStringLiteral("_XDTX_") +
                    existingFields.at(field),
                QStringLiteral("Integer")};
    }

    const int type = ui->cbType->currentIndex();
    if (type < 0 || type >= typeNames.size())
        return {};
    const QString &typeName = typeNames.at(type);
    const QString target = ui->cbExistList2->currentText();
    if (typeName == QLatin1String("LINKFORMAT") && !target.isEmpty())
        return {QStringLiteral("NLINKFORMAT_") + target, sqlTypes.at(type)};

    QString name = ui->leName->text();
    if (name.isEmpty())
        return {};
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QChar flag = ui->cbRequired->isChecked() ? QLatin1Char('R') : QLatin1Char('N');
    return {flag + typeName + QLatin1Char('_') + name, sqlTypes.at(type)};
}

QList<QPair<QString, QString>> newTableElement::getSubElements() const
{
    QList<QPair<QString, QString>> columns;
    for (const newTableElement *child : subElements) {
        columns << child->getElement();
        // The sub-table's documents folder stands right after its title column.
        if (columns.size() == 1)
            columns << qMakePair(userPathColumn, QString());
    }
    return columns;
}

void newTableElement::setTables(const QStringList &tables, const QStringList &linkTables)
{
    this->tables = tables;
    this->linkTables = linkTables;

    QString first;
    ui->cbExistList->clear();
    for (const QString &table : tables) {
        if (codec.isMetaTable(table))
            continue;
        if (first.isEmpty())
            first = table;
        ui->cbExistList->addItem(codec.displayName(table));
    }

    ui->cbExistList2->clear();
    ui->cbExistList2->addItem(QString()); // no target until the user picks one
    QString firstLink;
    for (const QString &table : linkTables) {
        if (codec.isMetaTable(table))
            continue;
        if (firstLink.isEmpty())
            firstLink = table;
        ui->cbExistList2->addItem(codec.displayName(table));
    }

    changeSelectedTable(first.isEmpty() ? firstLink : first);
}

void newTableElement::setExistingFields(const QStringList &columns)
{
    ui->cbExistField->clear();
    existingFields.clear();
    for (const QString &column : columns) {
        if (column.contains(QLatin1String("RINTEGERFORMAT_Id")))
            continue;
        // A sub-table cannot hold a sub-table, nor point at a column that only points on.
        if (isSubElement && (column.contains(QLatin1String("SUBTABLEFORMAT")) || column.contains(QLatin1String("_XDTX_"))))
            continue;
        addExistingField(column);
        return;
    }
}

void newTableElement::removeSubtableType()
{
    const QString subTable = codec.typeOf(QStringLiteral("SUBTABLEFORMAT"));
    for (int i = ui->cbType->count() - 1; i >= 0; --i) {
        if (ui->cbType->itemText(i) == subTable)
            ui->cbType->removeItem(i);
    }
}

void newTableElement::sendNewAdd()
{
    emit addNewElem();
}

void newTableElement::changeNewFieldType(bool on)
{
    ui->tableElementsPages->setCurrentWidget(on ? ui->existElemPage : ui->newElemPage);
}

void newTableElement::changeSelectedTable(QString table)
{
    const QString internal = codec.internalName(table);
    ui->cbExistList->setToolTip(internal);
    emit changeTable(this, internal);
}

void newTableElement::changeElementSelectedSubTable(newTableElement *nTe, QString table)
{
    emit changeTable(nTe, codec.internalName(table));
}

void newTableElement::changeFieldType(QString selType)
{
    ui->cbExistList2->hide();

    enum class Kind { File, SubTable, Link, Other };
    Kind kind = Kind::Other;
    if (selType == QLatin1String("IMAGE") || selType == QLatin1String("PDF"))
        kind = Kind::File;
    else if (selType == QLatin1String("SUBTABLE"))
        kind = Kind::SubTable;
    else if (selType == QLatin1String("LINK"))
        kind = Kind::Link;

    // Files, sub-tables and links are never required: the editor has no value to test.
    if (kind != Kind::Other)
        ui->cbRequired->setChecked(false);
    ui->cbRequired->setEnabled(kind == Kind::Other);
    ui->leName->setVisible(kind != Kind::Link);
    ui->cbExistList2->setVisible(kind == Kind::Link);
    ui->subFrame->setVisible(kind == Kind::SubTable);

    if (kind == Kind::SubTable) {
        ui->leName->setText(QStringLiteral("Nuovo Nome"));
        addNewTableElement();
    } else {
        clearSubElements();
    }
}

void newTableElement::addNewTableElement()
{
    auto *child = new newTableElement(nullptr);
    subElements << child;
    child->removeSubtableType();
    child->isSubElement = true;
    connect(child, &newTableElement::addNewElem, this, &newTableElement::addNewTableElement);
    connect(child, &newTableElement::changeTable, this, &newTableElement::changeElementSelectedSubTable);
    child->setTables(tables, linkTables);
    ui->subLayout->addWidget(child);
}
