/*
 * Checks the three meta tables ("settings", "filters", "subtablesconfigs") that the store keeps
 * beside user tables. Each slot opens a store on dbPath through storeOn, acts through metaTables()
 * or recordWriter(), then reads the SQLite file back with tablesOf, columnsOf, readColumn and
 * declaredTypesOf. A ModalDriver made before the call records the message boxes shown while it
 * lives, and press queues the button each expected box receives, so each refusal queues one Ok per
 * box it should raise. Data-driven slots pair a _data function, which adds columns and rows, with
 * a body that reads them through QFETCH. Sub-table configuration rows carry a head title built
 * from parent and field, then titles with _XSBCONFX_ and the entry's position.
 */
#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"

// Registers ColumnDefinition with Qt's meta-type system so that values holding it can sit in a
// QVariant, which QTest data rows need for the column definition lists they carry.
Q_DECLARE_METATYPE(ColumnDefinition)

class TestMetaTables : public StoreTestCase
{
    Q_OBJECT

private:
    // Returns the configuration titles in the order readColumn yields the rows, and an empty list
    // when "subtablesconfigs" holds none; callers compare whole lists, so that order is part of
    // every check.
    static QStringList configNames(const QString &path)
    {
        QStringList names;
        for (const QVariant &value : readColumn(path, "subtablesconfigs", "RSTRINGFORMAT_subConfigName"))
            names << value.toString();
        return names;
    }

    // A three-entry definition whose middle entry is the UserPath column with an empty type; the
    // "all kept" row below shows that this entry still gets its own configuration row.
    static ColumnDefinitionList orderLines()
    {
        return {{"NSTRINGFORMAT_A", "text"}, {"NLONGSTRINGFORMAT_UserPath", ""}, {"NSTRINGFORMAT_B", "text"}};
    }

private slots:
    // The first opening adds the meta tables after the user table, in the order settings, filters,
    // subtablesconfigs, each with exactly the listed columns and the Id column first.
    void metaTablesAreCreatedOnceWithTheirColumns()
    {
        storeOn(Schema().table("Clienti").title("Nome"));
        QCOMPARE(tablesOf(dbPath), QStringList({"Clienti", "settings", "filters", "subtablesconfigs"}));
        QCOMPARE(columnsOf(dbPath, "settings"),
                 QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_tableName", "RSTRINGFORMAT_iconPath"}));
        QCOMPARE(columnsOf(dbPath, "filters"),
                 QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_filterName", "NSTRINGFORMAT_filterTableName",
                              "NSTRINGFORMAT_filterFieldName", "NSTRINGFORMAT_filterFieldValue",
                              "NSTRINGFORMAT_filterFieldType", "NSTRINGFORMAT_filterFieldCondition",
                              "NSTRINGFORMAT_filterFieldConditionAndOr"}));
        QCOMPARE(columnsOf(dbPath, "subtablesconfigs"),
                 QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_subConfigName", "NSTRINGFORMAT_subConfigFieldName",
                              "NSTRINGFORMAT_subConfigFieldType"}));

        // Opening it again changes nothing and says nothing.
        ModalDriver driver;
        // Reopens the existing file with no extra statements; the driver was made first, so any
        // box shown during this second opening would be caught by the isEmpty check.
        storeOn({});
        QCOMPARE(tablesOf(dbPath), QStringList({"Clienti", "settings", "filters", "subtablesconfigs"}));
        QVERIFY(driver.boxes().isEmpty());
    }

    // A meta table's name is refused with exactly one warning box and a false result, while the
    // very next call with an unused name succeeds, so the refusal depends on the name alone.
    void createTableCheckedRefusesAUsedName()
    {
        storeOn({});
        ModalDriver driver;
        // One Ok is queued because exactly one box is expected; the text comparison below would
        // fail on a second box.
        driver.press(QMessageBox::Ok);
        QVERIFY(!metaTables().createTableChecked("settings", {{"NSTRINGFORMAT_X", "text"}}));
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Il nome 'settings' è già stato usato per una tabella.\n"}));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        QVERIFY(metaTables().createTableChecked("Nuova", {{"NSTRINGFORMAT_X", "text"}}));
    }

    // The meta tables' names are the program's own: no new table takes one, even where its
    // meta table does not stand.
    void aNewTableNeverTakesAMetaTableName()
    {
        storeOn({});
        // Drops "filters" after the store has opened, so the refusal below cannot come from
        // finding that table in the database: the meta names stay reserved even when their table
        // is absent.
        buildDatabase(dbPath, {"DROP TABLE \"filters\""});
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // The empty third argument and the null icon path leave only the name to decide; the call
        // returns false and creates nothing.
        QVERIFY(!metaTables().createWholeTable("filters", {{"NSTRINGFORMAT_X", "text"}}, {}, QString()));
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Il nome 'filters' è già stato usato per una tabella.\n"}));
        QCOMPARE(tablesOf(dbPath), QStringList({"settings", "subtablesconfigs"}));
        // No "settings" row is written for the refused table, so a refusal leaves both the schema
        // and the icon rows as they were.
        QVERIFY(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName").isEmpty());
    }

    // The number in a title is the entry's position in the definition, not a count of rows
    // written. All three kept give the head title for entry 0, then _XSBCONFX_1 and _XSBCONFX_2.
    // Skipping entry 1 (empty name) keeps titles 0 and 2, and skipping entry 0 (empty type) leaves
    // no head title at all.
    void configurationRowsAreNumberedByPosition_data()
    {
        QTest::addColumn<ColumnDefinitionList>("columns");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all kept") << orderLines()
                                  << QStringList({"Ordini_Righe", "Ordini_Righe_XSBCONFX_1", "Ordini_Righe_XSBCONFX_2"});
        ColumnDefinitionList gap = orderLines();
        // An empty field name makes entry 1 skipped, so the list jumps from the head title
        // straight to _XSBCONFX_2.
        gap[1] = {"", "text"};
        QTest::newRow("skipped entry leaves a gap") << gap
                                                    << QStringList({"Ordini_Righe", "Ordini_Righe_XSBCONFX_2"});
        ColumnDefinitionList firstSkipped = orderLines();
        // An empty type on the first entry drops it, so no unnumbered head title is written even
        // though later entries are.
        firstSkipped[0] = {"NSTRINGFORMAT_A", ""};
        QTest::newRow("first entry skipped")
            << firstSkipped << QStringList({"Ordini_Righe_XSBCONFX_1", "Ordini_Righe_XSBCONFX_2"});
    }

    void configurationRowsAreNumberedByPosition()
    {
        QFETCH(ColumnDefinitionList, columns);
        QFETCH(QStringList, rows);
        storeOn({});
        // The configuration title joins the parent and the field's visible name: "Ordini" and
        // "NSUBTABLEFORMAT_Righe" give "Ordini_Righe".
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", columns);
        QCOMPARE(configNames(dbPath), rows);
    }

    // Matching by configuration name is exact, so a name with extra letters after it
    // ("Ordini_Righe2") or before it ("XOrdini_Righe") is never taken for "Ordini_Righe", either
    // when reading or when removing.
    void configurationsMatchByExactName()
    {
        storeOn({});
        // Two entries write "Ordini_Righe" and "Ordini_Righe_XSBCONFX_1"; the next two calls add
        // one row each, four rows in all.
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe",
                                        {{"NSTRINGFORMAT_A", "text"}, {"NSTRINGFORMAT_B", "text"}});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe2", {{"NSTRINGFORMAT_C", "text"}});
        metaTables().saveSubTableConfig("XOrdini", "NSUBTABLEFORMAT_Righe", {{"NSTRINGFORMAT_D", "text"}});

        // Only the two rows of "Ordini_Righe" come back, in entry order, each carrying its field
        // name and type.
        const QList<SubTableFieldConfig> configs = metaTables().subTableFieldConfigs("Ordini_Righe");
        QCOMPARE(configs.size(), 2);
        QCOMPARE(configs.at(0).fieldName, QString("NSTRINGFORMAT_A"));
        QCOMPARE(configs.at(1).fieldName, QString("NSTRINGFORMAT_B"));
        QCOMPARE(configs.at(1).fieldType, QString("text"));

        // An empty name removes nothing: all four rows (2 + 1 + 1) remain.
        metaTables().removeSubTableConfigs("");
        QCOMPARE(configNames(dbPath).size(), 4);
        // Both rows of "Ordini_Righe" go, and the two look-alike names stay.
        metaTables().removeSubTableConfigs("Ordini_Righe");
        QCOMPARE(configNames(dbPath), QStringList({"Ordini_Righe2", "XOrdini_Righe"}));
    }

    // A sub-table instance is created with Id first, then the configured columns in entry order,
    // and a column added later to one instance is written to the configuration so later instances
    // receive it too.
    void subTableInstanceGetsTheConfiguredColumns()
    {
        storeOn({});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", orderLines());
        // The instance name is HIDDENTABLE_ plus the parent, _XSBTX_SUBTABLEFORMAT_ plus the
        // field, and _XSBTUSRX_ plus the owner given as the second element of the pair.
        const QString instance = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
        // createSubTable returns the new table's name; the first element of the pair is left null,
        // and only the owner shapes the name.
        QCOMPARE(metaTables().createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Rossi"}, "Ordini"), instance);
        QCOMPARE(columnsOf(dbPath, instance),
                 QStringList({"RINTEGERFORMAT_Id", "NSTRINGFORMAT_A", "NLONGSTRINGFORMAT_UserPath", "NSTRINGFORMAT_B"}));

        // A column added to one instance is configured for every later one.
        metaTables().addFieldToTable(instance, "NSTRINGFORMAT_C", "text");
        // With entries 0, 1 and 2 already configured, the added column is written as entry 3,
        // "Ordini_Righe_XSBCONFX_3".
        QCOMPARE(configNames(dbPath).last(), QString("Ordini_Righe_XSBCONFX_3"));
        QCOMPARE(columnsOf(dbPath, instance).last(), QString("NSTRINGFORMAT_C"));
        // A second owner for the same field gets the added column as its last column, read back
        // from the configuration.
        metaTables().createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Bianchi"}, "Ordini");
        QCOMPARE(columnsOf(dbPath, "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Bianchi").last(),
                 QString("NSTRINGFORMAT_C"));
    }

    // The configuration row of a column added to a sub-table goes with the column: when the
    // column is refused, the row is not kept either.
    void aColumnRefusedToASubTableLeavesNoConfigurationRow()
    {
        // The configuration row of an added column is written only together with the column, so
        // when SQLite refuses the column no row is left behind.
        storeOn({});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", orderLines());
        metaTables().createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Rossi"}, "Ordini");
        const QString instance = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
        // The first link column is accepted; the snapshots taken next fix the state the refusal
        // must leave unchanged.
        QVERIFY(metaTables().addFieldToTable(instance, "NLINKFORMAT_Clienti", "text"));
        const QStringList configs = configNames(dbPath);
        const QStringList columns = columnsOf(dbPath, instance);

        // A second link to the same table is never suffixed: SQLite refuses the column.
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // The same link name is added again, SQLite refuses the duplicate column, the call returns
        // false and exactly one box is shown.
        QVERIFY(!metaTables().addFieldToTable(instance, "NLINKFORMAT_Clienti", "text"));
        QCOMPARE(driver.boxes().size(), 1);
        QVERIFY(driver.texts().first().startsWith("ERRORE: Impossibile aggiungere il campo NLINKFORMAT_Clienti"));
        // The configuration titles and the instance's columns both match the snapshots, so neither
        // a row nor a column remains from the refused add.
        QCOMPARE(configNames(dbPath), configs);
        QCOMPARE(columnsOf(dbPath, instance), columns);
    }

    // A row left in "settings" by a table dropped outside the program, under the new table's
    // name as the title test compares it, becomes the new table's row.
    void aLeftoverSettingsRowBecomesTheNewTables_data()
    {
        // Each leftover name equals "Spedizioni" once the blanks around it are trimmed and letter
        // case is ignored, which is how the title test compares names.
        QTest::addColumn<QString>("leftover");
        QTest::newRow("the same name") << "Spedizioni";
        QTest::newRow("another letter case") << "spedizioni";
        QTest::newRow("blanks around") << "  SPEDIZIONI ";
    }

    void aLeftoverSettingsRowBecomesTheNewTables()
    {
        QFETCH(QString, leftover);
        // "settings" is made by hand with rows 4 and 7, and row 7 holds the leftover name, while
        // no "Spedizioni" table exists.
        storeOn({"CREATE TABLE \"settings\" (\"RINTEGERFORMAT_Id\" integer primary key, "
                 "\"RSTRINGFORMAT_tableName\" text, \"RSTRINGFORMAT_iconPath\" text)",
                 QString("INSERT INTO \"settings\" VALUES (4, 'Altro', 'DB_DATA/altro.png'), (7, '%1', 'DB_DATA/vecchia.png')")
                     .arg(leftover)});
        ModalDriver driver;
        // The new table is made with no box shown, and its icon path is the one given here.
        QVERIFY(metaTables().createWholeTable("Spedizioni", {{"RSTRINGFORMAT_Nome", "text"}}, {}, "DB_DATA/nuova.png"));
        QVERIFY(driver.boxes().isEmpty());
        // Ids stay 4 and 7: row 7 is rewritten in place with the exact new name and icon path, and
        // no row 8 is added.
        QCOMPARE(readColumn(dbPath, "settings", "RINTEGERFORMAT_Id"), QVariantList({4, 7}));
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName"), QVariantList({"Altro", "Spedizioni"}));
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_iconPath"),
                 QVariantList({"DB_DATA/altro.png", "DB_DATA/nuova.png"}));
        QCOMPARE(columnsOf(dbPath, "Spedizioni"), QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome"}));
    }

    // An icon row that "settings" cannot hold never stops the table: it is made without one,
    // and the refusal is shown.
    void aTableIsMadeWhenItsIconRowCannotBe_data()
    {
        // Two ways the icon row cannot be written. A user's "Settings" stands where "settings"
        // would, because SQLite matches table names in any ASCII letter case, and it has no meta
        // columns. Or another table's row already holds a title equal to the new name under the
        // title test: SQLite folds only ASCII letters, so "CITTÀ" and "Città" are different tables
        // to it, while the title test takes them as the same.
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("a user's Settings table")
            << QStringList({"CREATE TABLE \"Settings\" (\"RINTEGERFORMAT_Id\" integer primary key, \"NSTRINGFORMAT_Tema\" text)"})
            << "Spedizioni" << "ERRORE: Il nome 'settings' appartiene a un'altra tabella del Db";
        QTest::newRow("another table's row under the same title")
            << QStringList({"CREATE TABLE \"settings\" (\"RINTEGERFORMAT_Id\" integer primary key, "
                            "\"RSTRINGFORMAT_tableName\" text, \"RSTRINGFORMAT_iconPath\" text)",
                            "INSERT INTO \"settings\" VALUES (1, 'Città', 'DB_DATA/a.png')",
                            "CREATE TABLE \"Città\" (\"RINTEGERFORMAT_Id\" integer primary key, \"RSTRINGFORMAT_Nome\" text)"})
            << "CITTÀ" << "ERRORE: L'identificativo 'CITTÀ' esiste già";
    }

    void aTableIsMadeWhenItsIconRowCannotBe()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, table);
        QFETCH(QString, message);
        storeOn(statements);
        // Snapshot of the icon rows; the final comparison proves the refused row wrote nothing.
        const QVariantList iconRows = readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName");
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // The table is still made and the call returns true, even though its icon row is refused.
        QVERIFY(metaTables().createWholeTable(table, {{"RSTRINGFORMAT_Nome", "text"}}, {}, "DB_DATA/nuova.png"));
        QCOMPARE(columnsOf(dbPath, table), QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome"}));
        QCOMPARE(driver.boxes().size(), 1);
        // Only the start of the text is compared, since the message may carry more text after it;
        // QVERIFY2 prints the actual text when the check fails.
        QVERIFY2(driver.texts().first().startsWith(message), qPrintable(driver.texts().first()));
        QCOMPARE(readColumn(dbPath, "settings", "RSTRINGFORMAT_tableName"), iconRows);
    }

    // The configured type string does not reach the table's declaration as it stands: the column
    // is declared text, beside the integer Id. join and toLower make the check independent of how
    // letter case is reported.
    void configuredTypesPassThroughTheTypeRule()
    {
        storeOn({});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", {{"NSTRINGFORMAT_A", "blob; drop table x"}});
        metaTables().createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Rossi"}, "Ordini");
        QCOMPARE(declaredTypesOf(dbPath, "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi").join(' ').toLower(),
                 QString("integer text"));
    }

    // A column added to a table that is not a sub-table instance gets no configuration row.
    void addingAColumnToAPlainTableWritesNoConfiguration()
    {
        storeOn(Schema().table("Clienti").title("Nome"));
        metaTables().addFieldToTable("Clienti", "NSTRINGFORMAT_Citta", "text");
        QVERIFY(configNames(dbPath).isEmpty());
        QCOMPARE(columnsOf(dbPath, "Clienti").last(), QString("NSTRINGFORMAT_Citta"));
    }

    // For a hidden parent the instance name starts with HIDDENTABLE_ twice, and the configuration
    // title keeps the parent's own marker: "HIDDENTABLE_Archivio_Righe", then _XSBCONFX_1 for the
    // added column.
    void subTablesOfHiddenTablesWork()
    {
        storeOn({});
        metaTables().saveSubTableConfig("HIDDENTABLE_Archivio", "NSUBTABLEFORMAT_Righe", {{"NSTRINGFORMAT_A", "text"}});
        metaTables().createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Rossi"}, "HIDDENTABLE_Archivio");
        const QString instance = "HIDDENTABLE_HIDDENTABLE_Archivio_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
        QCOMPARE(columnsOf(dbPath, instance), QStringList({"RINTEGERFORMAT_Id", "NSTRINGFORMAT_A"}));
        metaTables().addFieldToTable(instance, "NSTRINGFORMAT_B", "text");
        QCOMPARE(configNames(dbPath), QStringList({"HIDDENTABLE_Archivio_Righe", "HIDDENTABLE_Archivio_Righe_XSBCONFX_1"}));
    }

    // Each case returns an empty name, shows exactly one message and leaves the table list
    // unchanged. The store holds no configuration for "Ordini_Righe", so the empty-argument and
    // name-in-use refusals are reached before any check for definition rows.
    void createSubTableRefusals_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty owner") << "NSUBTABLEFORMAT_Righe" << "" << "Ordini"
                                     << "ERRORE: Impossibile creare la sotto tabella NSUBTABLEFORMAT_Righe di !\n";
        QTest::newRow("empty parent") << "NSUBTABLEFORMAT_Righe" << "Rossi" << ""
                                      << "ERRORE: Impossibile creare la sotto tabella NSUBTABLEFORMAT_Righe di Rossi!\n";
        QTest::newRow("empty column") << "" << "Rossi" << "Ordini"
                                      << "ERRORE: Impossibile creare la sotto tabella  di Rossi!\n";
        // The store already holds the instance for owner "Uso", and the message names the
        // sub-table column rather than the instance name.
        QTest::newRow("name in use") << "NSUBTABLEFORMAT_Righe" << "Uso" << "Ordini"
                                     << "ERRORE: Il nome 'NSUBTABLEFORMAT_Righe' è già stato usato per una tabella.\n";
        // "Clienti" has no configuration rows; the message shows the field's visible name with its
        // underscore turned into a blank.
        QTest::newRow("no definition rows") << "NSUBTABLEFORMAT_Note_varie" << "Rossi" << "Clienti"
                                            << "ERRORE: La sotto tabella Note varie non ha campi definiti!";
    }

    void createSubTableRefusals()
    {
        QFETCH(QString, column);
        QFETCH(QString, owner);
        QFETCH(QString, parent);
        QFETCH(QString, message);
        // The only user table is the instance that makes "name in use" collide; the other cases
        // depend on their empty argument or on the missing configuration.
        storeOn(Schema().table(SubTableName::of("Ordini", "Righe", "Uso").toString()));
        const QStringList before = tablesOf(dbPath);
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        QCOMPARE(metaTables().createSubTable(column, {QString(), owner}, parent), QString());
        QCOMPARE(driver.texts(), QStringList({message}));
        QCOMPARE(tablesOf(dbPath), before);
    }

    // SQLite answers to a meta table's name in any letter case: a user table of such a name
    // (from a database made elsewhere) stands where the meta table would. It is neither
    // doubled at opening nor written with meta rows that do not fit it.
    void userTableInAnotherCaseHoldsTheMetaName_data()
    {
        // Only an exactly lowercase meta name holding both meta columns is taken as the meta
        // table: "Settings", even with both meta columns, is a user's table, and so is one with
        // only one of them.
        QTest::addColumn<QString>("userTable");
        QTest::addColumn<QString>("metaTable");
        QTest::addColumn<QStringList>("userColumns"); // after the Id
        QTest::addColumn<bool>("fits");
        QTest::newRow("Settings, a user's own")
            << "Settings" << "settings" << QStringList({"RSTRINGFORMAT_Nome", "NSTRINGFORMAT_Valore"}) << false;
        QTest::newRow("FILTERS, a user's own") << "FILTERS" << "filters" << QStringList({"RSTRINGFORMAT_Nome"}) << false;
        QTest::newRow("SubTablesConfigs, a user's own")
            << "SubTablesConfigs" << "subtablesconfigs" << QStringList({"RSTRINGFORMAT_Nome"}) << false;
        QTest::newRow("Settings with only one of the meta columns")
            << "Settings" << "settings" << QStringList({"RSTRINGFORMAT_tableName"}) << false;
        QTest::newRow("Settings even with the meta columns")
            << "Settings" << "settings" << QStringList({"RSTRINGFORMAT_tableName", "RSTRINGFORMAT_iconPath"}) << false;
        QTest::newRow("settings with the meta columns is the meta table")
            << "settings" << "settings" << QStringList({"RSTRINGFORMAT_tableName", "RSTRINGFORMAT_iconPath"}) << true;
    }

    void userTableInAnotherCaseHoldsTheMetaName()
    {
        QFETCH(QString, userTable);
        QFETCH(QString, metaTable);
        QFETCH(QStringList, userColumns);
        QFETCH(bool, fits);

        // The user table is built with Id, the listed columns and one row with id 1 whose first
        // column holds "Mio".
        Schema schema;
        schema.table(userTable);
        for (const QString &column : userColumns)
            schema.column(ColumnName::parse(column));
        schema.row(1, {"Mio"});
        buildDatabase(dbPath, schema);
        ModalDriver driver;
        QVERIFY(database->open(dbPath));
        // ensureAll runs on the opened file; with a user table standing under the meta name in
        // another case it shows no box and creates no second table.
        metaTables().ensureAll();
        QVERIFY2(driver.boxes().isEmpty(), qPrintable(driver.texts().join('|')));
        // Filtering without regard to case finds just the user's table, so the meta table was not
        // doubled; the other two meta tables make the total three.
        QCOMPARE(tablesOf(dbPath).filter(metaTable, Qt::CaseInsensitive), QStringList({userTable}));
        QCOMPARE(tablesOf(dbPath).size(), 3);

        // Every road that writes a meta row goes through addRecord.
        const QStringList metaColumns = MetaTables::metaColumns(metaTable);
        // The row gives Id a null value and puts "Clienti" in every meta column, so a fitting
        // table accepts it as a complete meta row.
        FieldValueList row{{"RINTEGERFORMAT_Id", QString()}};
        for (const QString &column : metaColumns)
            row << FieldValue(column, "Clienti");
        if (!fits)
            driver.press(QMessageBox::Ok);
        // addRecord returns the new row's id, or -1 when it writes nothing.
        const int id = recordWriter().addRecord(metaTable, row, false);
        if (fits) {
            // Id 2, because the table already holds row 1.
            QCOMPARE(id, 2);
            QVERIFY(driver.boxes().isEmpty());
        } else {
            QCOMPARE(id, -1);
            QCOMPARE(driver.texts(),
                     QStringList({QString("ERRORE: Il nome '%1' appartiene a un'altra tabella del Db: nessun dato è "
                                          "stato scritto.\n").arg(metaTable)}));
            // The user's table still holds only its own row 1.
            QCOMPARE(readColumn(dbPath, userTable, "RINTEGERFORMAT_Id"), QVariantList({1}));
        }
    }

    void saveSubTableConfigWritesNothingIntoAUsersTable()
    {
        // A user table named in capitals stands where "subtablesconfigs" would, with a title
        // column and one row holding "Mio".
        buildDatabase(dbPath, Schema().table("SUBTABLESCONFIGS").title("Nome").row({"Mio"}));
        QVERIFY(database->open(dbPath));
        metaTables().ensureAll();
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        // Two entries are given, yet the call returns false after a single box and leaves the
        // user's row untouched.
        QVERIFY(!metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", {{"NSTRINGFORMAT_A", "text"},
                                                                                     {"NSTRINGFORMAT_B", "text"}}));
        QCOMPARE(driver.boxes().size(), 1); // the first row refused ends the definition
        QCOMPARE(readColumn(dbPath, "SUBTABLESCONFIGS", "RSTRINGFORMAT_Nome"), QVariantList({"Mio"}));
    }

    // A table or field name that shows nothing cannot be told apart from another: refused
    // before anything is written, on every road (the page, the structure import).
    void blankNamesAreRefused_data()
    {
        // An empty message marks a name that is accepted. A table name is blank when it is empty,
        // holds only blanks or tabs, or is HIDDENTABLE_ with nothing or only blanks after it. A
        // field name is blank when its visible part after the type marker is empty, blanks or "_",
        // or when the whole column name is empty or blank. A table named "_" and a column name
        // without the grammar's parts are both kept.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        const QString blankTable = QStringLiteral("ERRORE: Il nome della tabella è vuoto!\n");
        const QString blankField = QStringLiteral("ERRORE: Ogni campo deve avere un nome!\n");
        QTest::newRow("empty table name") << "" << "NSTRINGFORMAT_Nome" << blankTable;
        QTest::newRow("blank table name") << " " << "NSTRINGFORMAT_Nome" << blankTable;
        QTest::newRow("blanks and a tab") << " \t " << "NSTRINGFORMAT_Nome" << blankTable;
        QTest::newRow("hidden table without name") << "HIDDENTABLE_" << "NSTRINGFORMAT_Nome" << blankTable;
        QTest::newRow("hidden table with a blank name") << "HIDDENTABLE_ " << "NSTRINGFORMAT_Nome" << blankTable;
        QTest::newRow("empty field name") << "Nuova" << "NSTRINGFORMAT_" << blankField;
        QTest::newRow("blank field name") << "Nuova" << "NSTRINGFORMAT_ " << blankField;
        QTest::newRow("blank typed as underscore") << "Nuova" << "RDATEFORMAT__" << blankField;
        QTest::newRow("empty column name") << "Nuova" << "" << blankField;
        QTest::newRow("blank column name") << "Nuova" << "  " << blankField;
        QTest::newRow("a name is kept") << "_" << "NSTRINGFORMAT_N" << "";
        QTest::newRow("a name outside the grammar is kept") << "Nuova" << "Nome" << "";
    }

    void blankNamesAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, message);
        // The store holds a plain table and a sub-table instance without configuration, so both
        // roads of addFieldToTable can be tried further down.
        storeOn(Schema().table("Clienti").title("Nome").table(SubTableName::of("Ordini", "Righe", "Rossi").toString()));
        const QStringList tablesBefore = tablesOf(dbPath);
        ModalDriver driver;
        // An Ok is queued only when a refusal, and so a box, is expected.
        if (!message.isEmpty())
            driver.press(QMessageBox::Ok);
        // The result is true exactly when no message is expected.
        QCOMPARE(metaTables().createTableChecked(table, {{"NSTRINGFORMAT_Altro", "text"}, {column, "text"}}),
                 message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(driver.texts(), QStringList({message}));
            QCOMPARE(tablesOf(dbPath), tablesBefore);
        }

        // The same field added to a table, and to a sub-table with its configuration.
        if (column.isEmpty() || message != QStringLiteral("ERRORE: Ogni campo deve avere un nome!\n"))
            return;
        // Only blank field names that are not empty reach this point; both addFieldToTable calls
        // must refuse them.
        const QString subTable = SubTableName::of("Ordini", "Righe", "Rossi").toString();
        // press returns the driver, so two Oks are queued for the two adds, on top of the one
        // already used by createTableChecked.
        driver.press(QMessageBox::Ok).press(QMessageBox::Ok);
        QVERIFY(!metaTables().addFieldToTable("Clienti", column, "text"));
        QVERIFY(!metaTables().addFieldToTable(subTable, column, "text"));
        // Three identical messages: one from createTableChecked and one from each add.
        QCOMPARE(driver.texts(), QStringList({message, message, message}));
        QCOMPARE(columnsOf(dbPath, "Clienti"), QStringList({"RINTEGERFORMAT_Id", "RSTRINGFORMAT_Nome"}));
        // The instance keeps only its Id, and no configuration row is written for the refused
        // column.
        QCOMPARE(columnsOf(dbPath, subTable), QStringList({"RINTEGERFORMAT_Id"}));
        QVERIFY(configNames(dbPath).isEmpty());
    }
};

BREVANT_STORE_TEST_MAIN(TestMetaTables)
#include "tst_metatables.moc"
