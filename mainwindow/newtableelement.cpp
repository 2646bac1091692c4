/*
 * Builds one field row of the table-definition page and turns its widgets into a (column name, SQL
 * type) pair. The constructor fills the type combo so that typeNames and sqlTypes stay parallel to
 * its items. changeFieldType adapts the row to the chosen type; for a sub-table it grows child
 * rows, kept in subElements and deleted by the row. Choosing a table emits changeTable with the
 * asking row, and children's requests are re-emitted by their parent, so the page answers every
 * row through setExistingFields.
 */
#include "mainwindow/newtableelement.h"

#include "datastore/schemanames.h"
#include "mainwindow/lineinput.h"
#include "ui_newtableelement.h"

#include <QComboBox>

newTableElement::newTableElement(QWidget *parent) : QWidget(parent), ui(new Ui_newTableElement)
{
    ui->setupUi(this);
    // SUBTABLE comes last, so that a row without it keeps every other item at the index
    // of its type name.
    for (FieldType type : offeredFieldTypes())
        addType(typeNameOf(type));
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
    // typeCount is the next free index, so combo item i, typeNames[i] and sqlTypes[i] describe one
    // type. The combo shows the name with its format stripped.
    ui->cbType->insertItem(typeCount, codec.stripFormat(typeName));
    ++typeCount;
    typeNames << typeName;
    sqlTypes << codec.sqlTypeOf(typeName);
}

void newTableElement::addExistingField(const QString &column)
{
    // existingFields keeps the full column names in step with cbExistField's items, which show
    // only the field part.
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
    // A field taken from another table: the column name is built from that table's internal name
    // and the chosen column, and its SQL type is read back out of that name.
    if (ui->cbFromTable->isChecked()) {
        const int field = ui->cbExistField->currentIndex();
        if (field < 0 || field >= existingFields.size())
            return {}; // the chosen table offers no column to point at
        const QString column =
            codec.relationColumnName(codec.internalName(ui->cbExistList->currentText()), existingFields.at(field));
        return {column, ColumnName::parse(column).sqlType()};
    }

    const int index = ui->cbType->currentIndex();
    // An empty combo gives index -1, which yields the empty pair.
    if (index < 0 || index >= typeNames.size())
        return {};
    const FieldType type = fieldTypeOfName(typeNames.at(index));
    const QString target = ui->cbExistList2->currentText();
    // A link with a chosen target is named after that table. With the blank first item still
    // chosen, it falls through to the name line, which changeFieldType hides for links.
    if (type == FieldType::Link && !target.isEmpty())
        return {codec.fieldColumnName(type, target, false), sqlTypes.at(index)};

    QString name = ui->leName->text();
    if (name.isEmpty())
        return {};
    // Spaces become underscores, e.g. "Data nascita" becomes "Data_nascita", before the codec adds
    // type and required flag.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return {codec.fieldColumnName(type, name, ui->cbRequired->isChecked()), sqlTypes.at(index)};
}

QList<QPair<QString, QString>> newTableElement::getSubElements() const
{
    QList<QPair<QString, QString>> columns;
    // Children are read in their order, and an empty pair from a child with no name is kept.
    for (const newTableElement *child : subElements) {
        columns << child->getElement();
        // The sub-table's documents folder stands right after its title column.
        if (columns.size() == 1)
            columns << qMakePair(QString(SchemaNames::userPathColumn), QString());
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
        // Meta tables are left out of both lists; first remembers the first table actually listed.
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

    // With no ordinary table, the first link table is announced instead. With neither, an empty
    // name is passed on.
    changeSelectedTable(first.isEmpty() ? firstLink : first);
}

void newTableElement::setExistingFields(const QStringList &columns)
{
    ui->cbExistField->clear();
    existingFields.clear();
    for (const QString &column : columns) {
        // Any column whose name contains the id column's name is passed over.
        if (column.contains(SchemaNames::idColumn))
            continue;
        // A sub-table cannot hold a sub-table, nor point at a column that only points on.
        const FieldType type = ColumnName::parse(column).type;
        if (isSubElement && (type == FieldType::SubTable || type == FieldType::Relation))
            continue;
        addExistingField(column);
        return;
    }
}

void newTableElement::removeSubtableType()
{
    // Compared with the text the combo shows. Walking backwards keeps the indices still to visit
    // valid while items are removed.
    const QString subTable = shortTypeOf(FieldType::SubTable);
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
    // getElement reads the same check box to decide which page's widgets count.
    ui->tableElementsPages->setCurrentWidget(on ? ui->existElemPage : ui->newElemPage);
}

void newTableElement::changeSelectedTable(QString table)
{
    const QString internal = codec.internalName(table);
    ui->cbExistList->setToolTip(internal);
    // The row goes with the name, so one receiver for many rows can tell which row asked.
    emit changeTable(this, internal);
}

void newTableElement::changeElementSelectedSubTable(newTableElement *nTe, QString table)
{
    // Re-emits a child's request as this row's own signal, keeping the child as nTe, so only the
    // top row needs connecting.
    emit changeTable(nTe, codec.internalName(table));
}

void newTableElement::changeFieldType(QString selType)
{
    ui->cbExistList2->hide();

    const FieldType type = fieldTypeOfShort(selType);
    bool mayBeRequired = true;
    switch (type) {
    case FieldType::Image:
    case FieldType::Pdf:
    case FieldType::SubTable:
    case FieldType::Link:
        // The editor sets no value up for these that a required test could read.
        mayBeRequired = false;
        break;
    default:
        break;
    }
    if (!mayBeRequired)
        ui->cbRequired->setChecked(false);
    ui->cbRequired->setEnabled(mayBeRequired);
    ui->leName->setVisible(type != FieldType::Link);
    ui->cbExistList2->setVisible(type == FieldType::Link);
    ui->subFrame->setVisible(type == FieldType::SubTable);

    // A sub-table gets a placeholder name and starts with one child row. Any other type deletes
    // the children, so switching away and back starts again from one.
    if (type == FieldType::SubTable) {
        LineInput::fill(ui->leName, QStringLiteral("Nuovo Nome"));
        addNewTableElement();
    } else {
        clearSubElements();
    }
}

void newTableElement::addNewTableElement()
{
    // Created without a parent. Adding it to subLayout gives it one, and subElements keeps the
    // pointer for getSubElements and for deletion.
    auto *child = new newTableElement(nullptr);
    subElements << child;
    // Children cannot offer a sub-table. isSubElement is set before setTables, which already emits
    // changeTable for the child, so the setExistingFields that answers sees the flag.
    child->removeSubtableType();
    child->isSubElement = true;
    // A child's add button appends a sibling under this row, not a grandchild under the child.
    connect(child, &newTableElement::addNewElem, this, &newTableElement::addNewTableElement);
    connect(child, &newTableElement::changeTable, this, &newTableElement::changeElementSelectedSubTable);
    child->setTables(tables, linkTables);
    ui->subLayout->addWidget(child);
}
