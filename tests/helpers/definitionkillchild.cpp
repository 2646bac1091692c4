// The program as tst_definitionkill starts and kills it: the main window on the database that
// "lastDb.dat" names, then tables defined one after another on the page of "Crea Tabella",
// each with a text, a number, a sub-table and a PDF field. Messages go to stderr instead of
// boxes. Prints "defining" on stdout before the first table and "done" after the last.
#include "helpers/killchild.h"
#include "mainwindow/brevant.h"
#include "mainwindow/newtableelement.h"
#include "ui_brevant.h"
#include "ui_newtableelement.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <cstdio>

namespace {

void define(newTableElement *row, const QString &type, const QString &name, bool required = false)
{
    row->ui->cbRequired->setChecked(required);
    row->ui->cbType->setCurrentText(type);
    row->ui->leName->setText(name);
}

newTableElement *addRow(Brevant &window)
{
    window.tableElements.last()->ui->pbAddNew->click();
    return window.tableElements.last();
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = startKillChild(argc, argv);
    bool ok = false;
    const int tables = argc == 2 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 0;
    if (!ok || tables < 1) {
        std::fprintf(stderr, "usage: definitionkillchild TABLES\n");
        return 2;
    }

    Brevant window;
    tellTest("defining");
    for (int i = 1; i <= tables; ++i) {
        window.ui->actionTable->trigger();
        window.ui->leTableName->setText(QStringLiteral("Tabella %1").arg(i, 3, 10, QLatin1Char('0')));
        window.ui->leIconData->setText(QStringLiteral("DB_DATA/tabella.png"));
        define(window.tableElements.first(), QStringLiteral("STRING"), QStringLiteral("Nome"), true);
        define(addRow(window), QStringLiteral("INTEGER"), QStringLiteral("Quantita"));
        newTableElement *lines = addRow(window);
        define(lines, QStringLiteral("SUBTABLE"), QStringLiteral("Righe"));
        define(lines->subElements.first(), QStringLiteral("STRING"), QStringLiteral("Descrizione"));
        lines->subElements.first()->ui->pbAddNew->click();
        define(lines->subElements.last(), QStringLiteral("INTEGER"), QStringLiteral("Pezzi"));
        define(addRow(window), QStringLiteral("PDF"), QStringLiteral("Scheda"));
        window.ui->bbNewTable->button(QDialogButtonBox::Ok)->click();
    }
    tellTest("done");
    return 0;
}
