#include "app/ApplicationStartup.h"
#include "app/HelpDocuments.h"
#include "app/LanguageSwitch.h"
#include "core/Prompt.h"
#include "db/ConnectionString.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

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

TEST(LanguageSwitchTest, StoresTheCodeForTheNextStart)
{
    TestDatabase fixture;
    RecordingPrompt prompt;
    EXPECT_TRUE(LanguageSwitch::apply(fixture.context(), QStringLiteral("US"), prompt));
    EXPECT_EQ(fixture.context().languageCode(), QStringLiteral("US"));
    EXPECT_EQ(fixture.rawValue(QStringLiteral("SELECT Sprache FROM T_MSYV3SEC WHERE ID = 1")),
              QStringLiteral("US"));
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
        RecordingPrompt prompt;
        EXPECT_FALSE(LanguageSwitch::apply(fixture.context(), QString::fromLatin1(c.code), prompt));
        EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(fixture.context().languageCode(), QString::fromLatin1(c.code));
        EXPECT_EQ(fixture.rawValue(QStringLiteral("SELECT Sprache FROM T_MSYV3SEC")), QStringLiteral("DE"));
    }
}

} // namespace
