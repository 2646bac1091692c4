#include "support/modaldriver.h"
#include "support/schemafixture.h"
#include "support/storetestcase.h"
#include "support/storetestmain.h"

Q_DECLARE_METATYPE(ColumnDefinition)

class TestMetaTables : public StoreTestCase
{
    Q_OBJECT

private:
    static QStringList configNames(const QString &path)
    {
        QStringList names;
        for (const QVariant &value : readColumn(path, "subtablesconfigs", "RSTRINGFORMAT_subConfigName"))
            names << value.toString();
        return names;
    }

    static ColumnDefinitionList orderLines()
    {
        return {{"NSTRINGFORMAT_A", "text"}, {"NLONGSTRINGFORMAT_UserPath", ""}, {"NSTRINGFORMAT_B", "text"}};
    }

private slots:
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
        storeOn({});
        QCOMPARE(tablesOf(dbPath), QStringList({"Clienti", "settings", "filters", "subtablesconfigs"}));
        QVERIFY(driver.boxes().isEmpty());
    }

    void createTableCheckedRefusesAUsedName()
    {
        storeOn({});
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        QVERIFY(!metaTables().createTableChecked("settings", {{"NSTRINGFORMAT_X", "text"}}));
        QCOMPARE(driver.texts(), QStringList({"ERRORE: Il nome 'settings' è già stato usato per una tabella.\n"}));
        QCOMPARE(driver.boxes().first().icon, QMessageBox::Warning);
        QVERIFY(metaTables().createTableChecked("Nuova", {{"NSTRINGFORMAT_X", "text"}}));
    }

    void configurationRowsAreNumberedByPosition_data()
    {
        QTest::addColumn<ColumnDefinitionList>("columns");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all kept") << orderLines()
                                  << QStringList({"Ordini_Righe", "Ordini_Righe_XSBCONFX_1", "Ordini_Righe_XSBCONFX_2"});
        ColumnDefinitionList gap = orderLines();
        gap[1] = {"", "text"};
        QTest::newRow("skipped entry leaves a gap") << gap
                                                    << QStringList({"Ordini_Righe", "Ordini_Righe_XSBCONFX_2"});
        ColumnDefinitionList firstSkipped = orderLines();
        firstSkipped[0] = {"NSTRINGFORMAT_A", ""};
        QTest::newRow("first entry skipped")
            << firstSkipped << QStringList({"Ordini_Righe_XSBCONFX_1", "Ordini_Righe_XSBCONFX_2"});
    }

    void configurationRowsAreNumberedByPosition()
    {
        QFETCH(ColumnDefinitionList, columns);
        QFETCH(QStringList, rows);
        storeOn({});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", columns);
        QCOMPARE(configNames(dbPath), rows);
    }

    void configurationsMatchByExactName()
    {
        storeOn({});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe",
                                        {{"NSTRINGFORMAT_A", "text"}, {"NSTRINGFORMAT_B", "text"}});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe2", {{"NSTRINGFORMAT_C", "text"}});
        metaTables().saveSubTableConfig("XOrdini", "NSUBTABLEFORMAT_Righe", {{"NSTRINGFORMAT_D", "text"}});

        const QList<SubTableFieldConfig> configs = metaTables().subTableFieldConfigs("Ordini_Righe");
        QCOMPARE(configs.size(), 2);
        QCOMPARE(configs.at(0).fieldName, QString("NSTRINGFORMAT_A"));
        QCOMPARE(configs.at(1).fieldName, QString("NSTRINGFORMAT_B"));
        QCOMPARE(configs.at(1).fieldType, QString("text"));

        metaTables().removeSubTableConfigs("");
        QCOMPARE(configNames(dbPath).size(), 4);
        metaTables().removeSubTableConfigs("Ordini_Righe");
        QCOMPARE(configNames(dbPath), QStringList({"Ordini_Righe2", "XOrdini_Righe"}));
    }

    void subTableInstanceGetsTheConfiguredColumns()
    {
        storeOn({});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", orderLines());
        metaTables().createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Rossi"}, "Ordini");
        const QString instance = "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi";
        QCOMPARE(columnsOf(dbPath, instance),
                 QStringList({"RINTEGERFORMAT_Id", "NSTRINGFORMAT_A", "NLONGSTRINGFORMAT_UserPath", "NSTRINGFORMAT_B"}));

        // A column added to one instance is configured for every later one.
        metaTables().addFieldToTable(instance, "NSTRINGFORMAT_C", "text");
        QCOMPARE(configNames(dbPath).last(), QString("Ordini_Righe_XSBCONFX_3"));
        QCOMPARE(columnsOf(dbPath, instance).last(), QString("NSTRINGFORMAT_C"));
        metaTables().createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Bianchi"}, "Ordini");
        QCOMPARE(columnsOf(dbPath, "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Bianchi").last(),
                 QString("NSTRINGFORMAT_C"));
    }

    void subTableWithoutConfigurationHasOnlyTheId()
    {
        storeOn({});
        metaTables().createSubTable("NSUBTABLEFORMAT_Note", {QString(), "Rossi"}, "Clienti");
        QCOMPARE(columnsOf(dbPath, "HIDDENTABLE_Clienti_XSBTX_SUBTABLEFORMAT_Note_XSBTUSRX_Rossi"),
                 QStringList({"RINTEGERFORMAT_Id"}));
    }

    void configuredTypesPassThroughTheTypeRule()
    {
        storeOn({});
        metaTables().saveSubTableConfig("Ordini", "NSUBTABLEFORMAT_Righe", {{"NSTRINGFORMAT_A", "blob; drop table x"}});
        metaTables().createSubTable("NSUBTABLEFORMAT_Righe", {QString(), "Rossi"}, "Ordini");
        QCOMPARE(declaredTypesOf(dbPath, "HIDDENTABLE_Ordini_XSBTX_SUBTABLEFORMAT_Righe_XSBTUSRX_Rossi").join(' ').toLower(),
                 QString("integer text"));
    }

    void addingAColumnToAPlainTableWritesNoConfiguration()
    {
        storeOn(Schema().table("Clienti").title("Nome"));
        metaTables().addFieldToTable("Clienti", "NSTRINGFORMAT_Citta", "text");
        QVERIFY(configNames(dbPath).isEmpty());
        QCOMPARE(columnsOf(dbPath, "Clienti").last(), QString("NSTRINGFORMAT_Citta"));
    }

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
        QTest::newRow("name in use") << "NSUBTABLEFORMAT_Righe" << "Uso" << "Ordini"
                                     << "ERRORE: Il nome 'NSUBTABLEFORMAT_Righe' è già stato usato per una tabella.\n";
    }

    void createSubTableRefusals()
    {
        QFETCH(QString, column);
        QFETCH(QString, owner);
        QFETCH(QString, parent);
        QFETCH(QString, message);
        storeOn(Schema().table(SubTableName::of("Ordini", "Righe", "Uso").toString()));
        const QStringList before = tablesOf(dbPath);
        ModalDriver driver;
        driver.press(QMessageBox::Ok);
        metaTables().createSubTable(column, {QString(), owner}, parent);
        QCOMPARE(driver.texts(), QStringList({message}));
        QCOMPARE(tablesOf(dbPath), before);
    }
};

BREVANT_STORE_TEST_MAIN(TestMetaTables)
#include "tst_metatables.moc"
