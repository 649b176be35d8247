#include "app/ApplicationStartup.h"
#include "app/HelpDocuments.h"
#include "app/LanguageSwitch.h"
#include "core/Lang.h"
#include "core/Prompt.h"
#include "db/ConnectionString.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"
#include "support/ThrowawayPostgres.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

TEST(ConnectionStringTest, HoldsTheDatabaseOfTheDataDirectoryAndTheProviderSettings)
{
    const QString sep = QDir::separator();
    EXPECT_EQ(
        ConnectionString::build(QStringLiteral("/home/praxis/daten"), QStringLiteral("Share Deny None")),
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin; Data Source=/home/praxis/daten") +
            sep +
            QStringLiteral("MensolyVers3.mdb;Mode=Share Deny None;Extended Properties=\"\";"
                           "Jet OLEDB:System database=\"\";Jet OLEDB:Registry Path=\"\";"
                           "Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;"
                           "Jet OLEDB:Database Password=QRT_K4;Jet OLEDB:Global Partial Bulk Ops=2;"
                           "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:Create System Database=False;"
                           "Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
                           "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False"));
}

TEST(ApplicationStartupTest, TheTitleNamesTheFileOrTheServerAndDatabase)
{
    const QString dir = QStringLiteral("/home/praxis/daten");
    const struct
    {
        QString connection;
        QString title;
    } cases[] = {
        {ConnectionString::build(dir, ApplicationStartup::ShareMode),
         QStringLiteral("Mensoly - /home/praxis/daten") + QDir::separator() +
             QStringLiteral("MensolyVers3.mdb")},
        {QStringLiteral("Backend=postgresql;Connection=\"host=dbserver dbname=mensoly user=praxis\""),
         QStringLiteral("Mensoly - dbserver/mensoly")},
        {QStringLiteral("Backend=postgresql;Connection=\"host=/var/run/postgresql port=5433 dbname=msy\""),
         QStringLiteral("Mensoly - /var/run/postgresql/msy")},
        {QStringLiteral("Backend=postgresql;Connection=\"postgresql://praxis@db.example:5432/mensoly\""),
         QStringLiteral("Mensoly - db.example/mensoly")},
        // libpq's database defaults to the user's name.
        {QStringLiteral("Backend=postgresql;Connection=\"host=dbserver user=praxis\""),
         QStringLiteral("Mensoly - dbserver/praxis")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationStartup::mainWindowTitle(dir, c.connection), c.title);
}

void writeIni(const QString& directory, const QByteArray& content)
{
    QFile file(QDir(directory).filePath(QStringLiteral("Mensoly.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(DatabaseSettingsTest, TheIniChoosesTheEngineAndRefusesWhatCannotBeUsed)
{
    using Backend = ApplicationStartup::DatabaseSettings::Backend;
    const QString unreadable = QStringLiteral(
        "Die Verbindung zur PostgreSQL-Datenbank (Connection= in Mensoly.ini) ist nicht lesbar: ");
    const QString password = QStringLiteral(
        "Mensoly.ini darf kein Passwort enthalten (password= in Connection=). Bitte tragen Sie "
        "das Passwort in die Datei .pgpass ein. Mensoly wird beendet!");
    const struct
    {
        const char* ini; // null: no file
        Backend backend;
        QString conninfo;
        QString error;
    } cases[] = {
        {nullptr, Backend::Sqlite, {}, {}},
        {"[Installation]\nOwner=M\n", Backend::Sqlite, {}, {}},
        {"[Database]\nBackend=SQLite\n", Backend::Sqlite, {}, {}},
        {"[Database]\nBackend=PostgreSQL\nConnection=host=dbserver port=5432 dbname=mensoly user=praxis\n",
         Backend::PostgreSql,
         QStringLiteral("host=dbserver port=5432 dbname=mensoly user=praxis"),
         {}},
        // QSettings would split the value at its comma, and end it at a semicolon unless quoted.
        {"[Database]\nBackend=postgresql\nConnection=host=a options='-c search_path=x,y'\n",
         Backend::PostgreSql,
         QStringLiteral("host=a options='-c search_path=x,y'"),
         {}},
        {"[Database]\nBackend=postgresql\nConnection=\"host=a dbname='a;b'\"\n",
         Backend::PostgreSql,
         QStringLiteral("host=a dbname='a;b'"),
         {}},
        {"[Database]\nBackend=postgresql\nConnection=postgresql://praxis@dbserver/mensoly\n",
         Backend::PostgreSql,
         QStringLiteral("postgresql://praxis@dbserver/mensoly"),
         {}},
        {"[Database]\nBackend=oracle\nConnection=host=a\n",
         Backend::Sqlite,
         {},
         QStringLiteral(
             "Unbekannte Datenbank in Mensoly.ini: Backend=oracle. Erlaubt sind sqlite und postgresql. "
             "Mensoly wird beendet!")},
        {"[Database]\nBackend=postgresql\nConnection=host=a password=geheim\n", Backend::PostgreSql,
         QStringLiteral("host=a password=geheim"), password},
        {"[Database]\nBackend=postgresql\nConnection=postgresql://praxis:geheim@dbserver/mensoly\n",
         Backend::PostgreSql, QStringLiteral("postgresql://praxis:geheim@dbserver/mensoly"), password},
        {"[Database]\nBackend=postgresql\n",
         Backend::PostgreSql,
         {},
         unreadable + QStringLiteral("sie ist leer. Mensoly wird beendet!")},
        {"[Database]\nBackend=postgresql\nConnection=host\n", Backend::PostgreSql, QStringLiteral("host"),
         unreadable +
             QStringLiteral("missing \"=\" after \"host\" in connection info string Mensoly wird beendet!")},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        if (c.ini)
            writeIni(dir.path(), c.ini);
        const auto settings = ApplicationStartup::readDatabaseSettings(dir.path(), QStringLiteral("DE"));
        const std::string shown = c.ini ? c.ini : "none";
        EXPECT_EQ(settings.backend, c.backend) << shown;
        EXPECT_EQ(settings.conninfo, c.conninfo) << shown;
        EXPECT_EQ(settings.error, c.error) << shown;
    }
}

TEST(DatabaseSettingsTest, RefusalsComeInEnglishForAnEnglishStartAndEndTheStart)
{
    QTemporaryDir dir;
    writeIni(dir.path(), "[Database]\nBackend=mysql\n");
    EXPECT_EQ(
        ApplicationStartup::readDatabaseSettings(dir.path(), QStringLiteral("US")).error,
        QStringLiteral("Unknown database in Mensoly.ini: Backend=mysql. Allowed are sqlite and postgresql. "
                       "Mensoly is ending!"));
    writeIni(dir.path(), "[Database]\nBackend=postgresql\nConnection=host=a password=x\n");
    AppContext context;
    context.setLanguageCode(QStringLiteral("US"));
    RecordingPrompt prompt;
    EXPECT_FALSE(ApplicationStartup::run(context, dir.path(), prompt));
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Mensoly.ini must not hold a password (password= in "
                                         "Connection=). Please put the password into the .pgpass "
                                         "file. Mensoly is ending!")});
    EXPECT_FALSE(context.db().isOpen());
}

TEST(DatabaseSettingsTest, AnIniThatCannotBeReadEndsTheStartInBothLanguages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Mensoly.ini")));
    AppContext context;
    RecordingPrompt prompt;
    EXPECT_FALSE(ApplicationStartup::run(context, dir.path(), prompt));
    const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Mensoly.ini")));
    EXPECT_EQ(prompt.texts(),
              QStringList{path + QStringLiteral(" kann nicht gelesen werden. Mensoly wird beendet!\n\n") +
                          path + QStringLiteral(" cannot be read. Mensoly is ending!")});
    EXPECT_FALSE(context.db().isOpen());
}

TEST(DatabaseSettingsTest, AServerThatCannotBeReachedIsNamedWithLibpqsReason)
{
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("nosocket"));
    writeIni(dir.path(), "[Database]\nBackend=postgresql\nConnection=host=" + socket.toUtf8() +
                             " port=5999 dbname=mensoly user=praxis\n");
    AppContext context;
    RecordingPrompt prompt;
    EXPECT_FALSE(ApplicationStartup::run(context, dir.path(), prompt));
    ASSERT_EQ(prompt.texts().size(), 1);
    const QString expected = QStringLiteral("Datenbank konnte nicht geöffnet werden: %1/mensoly\n"
                                            "connection to server on socket \"%1/.s.PGSQL.5999\" failed: ")
                                 .arg(socket);
    EXPECT_TRUE(prompt.lastText().startsWith(expected)) << prompt.lastText().toStdString();
    EXPECT_EQ(context.connectionString(),
              QStringLiteral("Backend=postgresql;Connection=\"host=%1 port=5999 dbname=mensoly user=praxis\"")
                  .arg(socket));
}

TEST(ApplicationStartupTest, AMissingDatabaseEndsTheStartWithTheMessageInBothLanguagesAndThePath)
{
    QTemporaryDir dir;
    AppContext context;
    RecordingPrompt prompt;
    EXPECT_FALSE(ApplicationStartup::run(context, dir.path(), prompt));
    ASSERT_EQ(prompt.texts().size(), 1);
    const QString path = dir.path() + QDir::separator() + QStringLiteral("MensolyVers3.mdb");
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Datenbank konnte nicht geöffnet werden.") + path +
                                     QStringLiteral("\n\nDB open failed.") + path);
    EXPECT_FALSE(QFile::exists(ConnectionString::databasePath(dir.path())));
}

TEST(ApplicationStartupTest, AFileThatIsNoMensolyDatabaseOrOfANewerVersionIsRefusedSayingWhatToDo)
{
    SKIP_ON_POSTGRESQL("the start-up opens the SQLite file of its data directory");
    const struct
    {
        const char* what;
        const char* sql; // run on the file first; null leaves it empty
        const char* german;
        const char* english;
    } cases[] = {
        {"an empty file", nullptr, "ist keine Mensoly-Datenbank. Legen Sie mit „mensoly-cli initdb“",
         "is not a Mensoly database. Create a new one with \"mensoly-cli initdb\""},
        {"another program's database", "CREATE TABLE kunden (id INTEGER PRIMARY KEY, name TEXT)",
         "ist keine Mensoly-Datenbank", "is not a Mensoly database"},
        {"a newer version",
         "CREATE TABLE T_FUTTERMITTEL (ID INTEGER, ID_FM_TYP INTEGER, BEZ_DE TEXT, SORT_BEZ_DE BLOB); "
         "PRAGMA user_version = 99",
         "ist von einer neueren Programmversion (Schemaversion 99, dieses Programm kennt",
         "belongs to a newer version of the program (schema version 99, this program knows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = ConnectionString::databasePath(dir.path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        if (c.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // What the file holds: the program adds nothing to a file it refuses.
        const auto objects = [&path] {
            return TestDatabase::rawValueIn(path,
                                            QStringLiteral("SELECT group_concat(name) FROM sqlite_master"));
        };
        const QString before = objects();
        AppContext context;
        RecordingPrompt prompt;
        EXPECT_FALSE(ApplicationStartup::run(context, dir.path(), prompt));
        EXPECT_FALSE(context.db().isOpen());
        EXPECT_EQ(objects(), before);
        ASSERT_EQ(prompt.texts().size(), 1);
        // German first, then English: the language is not known yet.
        const QStringList parts = prompt.lastText().split(QStringLiteral("\n\n"));
        ASSERT_EQ(parts.size(), 2) << prompt.lastText().toStdString();
        EXPECT_TRUE(parts[0].contains(path) && parts[0].contains(QString::fromUtf8(c.german)))
            << parts[0].toStdString();
        EXPECT_TRUE(parts[1].contains(path) && parts[1].contains(QString::fromUtf8(c.english)))
            << parts[1].toStdString();
        EXPECT_EQ(prompt.entries().front().icon, Prompt::Icon::Error);
    }
}

struct LanguageCase
{
    const char* stored; // SQL value of Sprache, or null for a missing row
    const char* expected;
};

class StartupLanguageTest : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(StartupLanguageTest, TheLanguageComesFromTheSettingsRowAndFallsBackToGerman)
{
    SKIP_ON_POSTGRESQL("the start-up opens the SQLite file of its data directory");
    TestDatabase fixture;
    ASSERT_TRUE(fixture.isValid());
    const LanguageCase& c = GetParam();
    if (c.stored)
        ASSERT_TRUE(fixture.rawExec(
            QStringLiteral("UPDATE T_MSYV3SEC SET Sprache = %1").arg(QString::fromUtf8(c.stored))));
    else
        ASSERT_TRUE(fixture.rawExec(QStringLiteral("DELETE FROM T_MSYV3SEC")));
    AppContext context;
    RecordingPrompt prompt;
    ASSERT_TRUE(ApplicationStartup::run(context, fixture.directory(), prompt));
    EXPECT_EQ(context.languageCode(), QString::fromLatin1(c.expected));
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(context.shareMode(), QStringLiteral("Share Deny None"));
    EXPECT_EQ(context.connectionString(),
              ConnectionString::build(fixture.directory(), QStringLiteral("Share Deny None")));
}

INSTANTIATE_TEST_SUITE_P(Codes, StartupLanguageTest,
                         ::testing::Values(LanguageCase{"'US'", "US"}, LanguageCase{"'DE'", "DE"},
                                           LanguageCase{"' us '", "US"}, LanguageCase{"NULL", "DE"},
                                           LanguageCase{"'FR'", "DE"}, LanguageCase{nullptr, "DE"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return "Stored" + std::to_string(info.index) + "Gives" + info.param.expected;
                         });

TEST(OwnerCodeTest, ComesFromTheIniFileAndIsUserByDefault)
{
    const struct
    {
        const char* ini; // null: no file
        const char* owner;
    } cases[] = {{nullptr, "U"},
                 {"[Installation]\nOwner=M\n", "M"},
                 {"[Installation]\nOwner=m\n", "M"},
                 {"[Installation]\nOwner=U\n", "U"},
                 {"[Installation]\nOwner=X\n", "U"},
                 {"[Other]\nOwner=M\n", "U"}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        if (c.ini) {
            QFile file(QDir(dir.path()).filePath(QStringLiteral("Mensoly.ini")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.ini);
        }
        EXPECT_EQ(ApplicationStartup::readOwnerCode(dir.path()), QString::fromLatin1(c.owner))
            << (c.ini ? c.ini : "none");
    }
}

TEST(HelpDocumentsTest, TheDocumentAndLanguageChooseTheFileAndAMissingFileGivesNothing)
{
    const struct
    {
        HelpDocuments::Document document;
        const char* code;
        const char* file;
    } cases[] = {{HelpDocuments::HelpTopics, "DE", "HilfeMSY.doc"},
                 {HelpDocuments::HelpTopics, "US", "HelpMSY.doc"},
                 {HelpDocuments::HelpManual, "DE", "Handbuch.doc"},
                 {HelpDocuments::HelpManual, "US", "Manual.doc"},
                 {HelpDocuments::GermanManual, "US", "Handbuch.doc"},
                 {HelpDocuments::EnglishManual, "DE", "Manual.doc"}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString name = HelpDocuments::fileName(c.document, QString::fromLatin1(c.code));
        EXPECT_EQ(name, QString::fromLatin1(c.file));
        EXPECT_TRUE(
            HelpDocuments::existingPath(c.document, QString::fromLatin1(c.code), dir.path()).isEmpty());
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_EQ(HelpDocuments::existingPath(c.document, QString::fromLatin1(c.code), dir.path()),
                  dir.path() + QDir::separator() + name);
        QFile::remove(file.fileName());
    }
}

TEST(HelpDocumentsTest, AHelpCommandOpensThePracticesDocumentElseTheShippedManualOfItsLanguage)
{
    const struct
    {
        HelpDocuments::Document document;
        const char* code;
        const char* present; // file in the data directory, or null
        bool opensFile;
        const char* manual;
    } cases[] = {
        {HelpDocuments::HelpTopics, "DE", nullptr, false, "qrc:/help/manual/de/mensoly.md"},
        {HelpDocuments::HelpTopics, "US", nullptr, false, "qrc:/help/manual/en/mensoly.md"},
        {HelpDocuments::HelpTopics, "DE", "HilfeMSY.doc", true, ""},
        // A document of the other language is not this command's.
        {HelpDocuments::HelpTopics, "DE", "HelpMSY.doc", false, "qrc:/help/manual/de/mensoly.md"},
        {HelpDocuments::HelpManual, "US", "Manual.doc", true, ""},
        // The manual entries name their language, whatever the user's.
        {HelpDocuments::GermanManual, "US", nullptr, false, "qrc:/help/manual/de/mensoly.md"},
        {HelpDocuments::EnglishManual, "DE", nullptr, false, "qrc:/help/manual/en/mensoly.md"},
        {HelpDocuments::EnglishManual, "DE", "Handbuch.doc", false, "qrc:/help/manual/en/mensoly.md"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        if (c.present) {
            QFile file(QDir(dir.path()).filePath(QString::fromLatin1(c.present)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const HelpDocuments::Target target =
            HelpDocuments::target(c.document, QString::fromLatin1(c.code), dir.path());
        EXPECT_EQ(!target.localFile.isEmpty(), c.opensFile) << c.code << " " << (c.present ? c.present : "-");
        EXPECT_EQ(target.manual, QUrl(QString::fromLatin1(c.manual)))
            << c.code << " " << (c.present ? c.present : "-");
    }
}

TEST(HelpDocumentsTest, AHeadingsAnchorIsItsLowerCaseTextWithHyphensForSpaces)
{
    const struct
    {
        const char* heading;
        const char* anchor;
    } cases[] = {
        {"Erster Start", "erster-start"},
        {"Sicherungskopie und Datenbank prüfen", "sicherungskopie-und-datenbank-prüfen"},
        {"Access in pg_hba.conf", "access-in-pg_hbaconf"},
        {"Importing the previous version's own feedstuffs", "importing-the-previous-versions-own-feedstuffs"},
        {"Backup & restore", "backup--restore"},
        {"  Follow-up and new visit ", "follow-up-and-new-visit"},
        {"Mensoly.ini jedes Arbeitsplatzes", "mensolyini-jedes-arbeitsplatzes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpDocuments::headingAnchor(QString::fromUtf8(c.heading)), QString::fromUtf8(c.anchor));
}

TEST(WorkstationLanguageTest, TheLanguageLineIsWrittenIntoTheIniLeavingTheRestAsItWas)
{
    const struct
    {
        const char* before; // null: no file
        const char* after;
    } cases[] = {
        {nullptr, "[Installation]\nLanguage=US\n"},
        {"[Database]\nBackend=postgresql\nConnection=\"host=a options='-c x=1;y'\" ; server\n",
         "[Database]\nBackend=postgresql\nConnection=\"host=a options='-c x=1;y'\" ; server\n[Installation]\n"
         "Language=US\n"},
        {"; Praxis\n[Installation]\nOwner=M\n\n[Database]\nBackend=postgresql\n",
         "; Praxis\n[Installation]\nOwner=M\nLanguage=US\n\n[Database]\nBackend=postgresql\n"},
        {"[installation]\r\n language = DE ; own\r\nOwner=U\r\n",
         "[installation]\r\nLanguage=US\r\nOwner=U\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "no file");
        QTemporaryDir dir;
        if (c.before)
            writeIni(dir.path(), c.before);
        EXPECT_EQ(ApplicationStartup::readWorkstationLanguage(dir.path()),
                  c.before && QByteArray(c.before).contains("language = DE") ? QStringLiteral("DE")
                                                                             : QString());
        ASSERT_TRUE(ApplicationStartup::storeWorkstationLanguage(dir.path(), QStringLiteral("US")));
        QFile file(QDir(dir.path()).filePath(QStringLiteral("Mensoly.ini")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray(c.after));
        EXPECT_EQ(ApplicationStartup::readWorkstationLanguage(dir.path()), QStringLiteral("US"));
    }
}

// The start on a clinic server: what database it refuses, and each
// workstation's own language.
class StartupOnServerTest : public ClusterTest
{
protected:
    // A data directory whose Mensoly.ini names database, with more lines.
    static void point(const QTemporaryDir& dir, const QString& database, const QByteArray& more = {})
    {
        writeIni(dir.path(), "[Database]\nBackend=postgresql\nConnection=\"" + cluster->conninfo(database) +
                                 "\"\n" + more);
    }
    static bool start(AppContext& context, const QTemporaryDir& dir, RecordingPrompt& prompt)
    {
        return ApplicationStartup::run(context, dir.path(), prompt);
    }
    static QString startLanguage(const QTemporaryDir& dir)
    {
        AppContext context;
        RecordingPrompt prompt;
        EXPECT_TRUE(start(context, dir, prompt)) << prompt.texts().join('|').toStdString();
        return context.languageCode();
    }
};

TEST_F(StartupOnServerTest, ADatabaseWithoutTheProgramsTablesOrNotInUtf8IsRefusedSayingWhatToDo)
{
    QString error;
    ASSERT_TRUE(
        cluster->execute(QStringLiteral("postgres"),
                         QStringLiteral("CREATE DATABASE enc_latin1 ENCODING 'LATIN1' TEMPLATE template0 "
                                        "LC_COLLATE 'C' LC_CTYPE 'C'"),
                         &error))
        << error.toStdString();
    ASSERT_TRUE(cluster->createEmptyDatabase(QStringLiteral("leer"), &error)) << error.toStdString();
    const struct
    {
        const char* database;
        const char* more;  // further lines of Mensoly.ini
        QStringList parts; // what each language's part holds
    } cases[] = {
        {"postgres",
         "",
         {"enthält keine Tabellen von Mensoly. Legen Sie sie einmal mit „mensoly-cli initdb --postgresql",
          "holds none of Mensoly's tables. Create them once with \"mensoly-cli initdb --postgresql"}},
        {"leer", "[Installation]\nLanguage=US\n", {"holds none of Mensoly's tables"}},
        {"enc_latin1",
         "",
         {"mit der Zeichenkodierung LATIN1 angelegt. Mensoly braucht UTF-8: Die Datenbank muss mit „CREATE "
          "DATABASE … ENCODING 'UTF8'“ angelegt sein.",
          "created with the encoding LATIN1. Mensoly needs UTF-8: create the database with \"CREATE DATABASE "
          "... ENCODING 'UTF8'\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        QTemporaryDir dir;
        point(dir, QString::fromLatin1(c.database), c.more);
        AppContext context;
        RecordingPrompt prompt;
        EXPECT_FALSE(start(context, dir, prompt));
        EXPECT_FALSE(context.db().isOpen());
        ASSERT_EQ(prompt.texts().size(), 1);
        // Both languages, German first, unless the workstation has its own.
        const QStringList parts = prompt.lastText().split(QStringLiteral("\n\n"));
        ASSERT_EQ(parts.size(), c.parts.size()) << prompt.lastText().toStdString();
        for (int i = 0; i < parts.size(); ++i)
            EXPECT_TRUE(parts[i].contains(c.parts[i])) << parts[i].toStdString();
    }
}

TEST_F(StartupOnServerTest, EachWorkstationKeepsItsOwnLanguageAndTheSettingsRowIsTheDefault)
{
    QString error;
    QString name;
    ASSERT_FALSE(fixtureDatabase(QStringLiteral("sprache"), &name).isEmpty());
    QTemporaryDir first;
    QTemporaryDir second;
    point(first, name);
    point(second, name);
    {
        AppContext context;
        RecordingPrompt prompt;
        ASSERT_TRUE(start(context, first, prompt));
        EXPECT_EQ(context.languageCode(), Lang::German);
        ASSERT_TRUE(LanguageSwitch::apply(context, Lang::English, prompt));
        EXPECT_TRUE(prompt.texts().isEmpty());
    }
    EXPECT_EQ(ApplicationStartup::readWorkstationLanguage(first.path()), Lang::English);
    QString row;
    ASSERT_TRUE(cluster->execute(name, QStringLiteral("SELECT sprache FROM t_msyv3sec"), &error, &row));
    EXPECT_EQ(row, Lang::German);
    EXPECT_EQ(startLanguage(first), Lang::English);
    EXPECT_EQ(startLanguage(second), Lang::German);

    // A workstation without a language of its own takes the settings row's.
    ASSERT_TRUE(cluster->execute(name, QStringLiteral("UPDATE t_msyv3sec SET sprache = 'US'"), &error));
    EXPECT_EQ(startLanguage(second), Lang::English);
    ASSERT_TRUE(ApplicationStartup::storeWorkstationLanguage(second.path(), Lang::German));
    EXPECT_EQ(startLanguage(second), Lang::German);
    EXPECT_EQ(startLanguage(first), Lang::English);
}

TEST(LanguageSwitchTest, StoresTheCodeForTheNextStart)
{
    // A file keeps it in its settings row; on a server the workstation keeps
    // its own, and the row stays the others' default.
    TestDatabase fixture;
    RecordingPrompt prompt;
    EXPECT_TRUE(LanguageSwitch::apply(fixture.context(), QStringLiteral("US"), prompt));
    EXPECT_EQ(fixture.context().languageCode(), QStringLiteral("US"));
    const bool server = TestBackend::isPostgreSql();
    EXPECT_EQ(fixture.rawValue(QStringLiteral("SELECT Sprache FROM T_MSYV3SEC WHERE ID = 1")),
              server ? QStringLiteral("DE") : QStringLiteral("US"));
    EXPECT_EQ(ApplicationStartup::readWorkstationLanguage(fixture.directory()),
              server ? QStringLiteral("US") : QString());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST(LanguageSwitchTest, AFailedUpdateSaysSoInTheNewLanguageAndKeepsTheCodeForTheRun)
{
    const struct
    {
        const char* code;
        const char* message;
    } cases[] = {{"US", "Language could not be updated"}, {"DE", "Sprache konnte nicht geändert werden"}};
    for (const auto& c : cases) {
        TestDatabase fixture(TestDatabase::Data::Fixture, QStringLiteral("XX"));
        ASSERT_TRUE(fixture.addTrigger(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE"),
                                       QStringLiteral("T_MSYV3SEC")));
        // On a server the workstation's file cannot be written: a folder has its name.
        ASSERT_TRUE(QDir(fixture.directory()).mkdir(QStringLiteral("Mensoly.ini")));
        RecordingPrompt prompt;
        EXPECT_FALSE(LanguageSwitch::apply(fixture.context(), QString::fromLatin1(c.code), prompt));
        EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(fixture.context().languageCode(), QString::fromLatin1(c.code));
        EXPECT_EQ(fixture.rawValue(QStringLiteral("SELECT Sprache FROM T_MSYV3SEC")), QStringLiteral("DE"));
    }
}

} // namespace
