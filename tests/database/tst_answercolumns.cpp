// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Quenlow developers
#include "database/AnswerColumns.h"
#include "database/AnswersStore.h"
#include "support/PostgresFixture.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QTest>

#include <atomic>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace quenlow;
using namespace quenlow::test;

namespace {

const QString kTable = u"tbl_survey"_s;

// The location of a fresh store of each kind holding an empty tbl_survey:
// the program folder's file, or a database on the test cluster.
using StoreMaker = std::function<QString(const TestProgramFolder& folder, QString* why)>;

void addRows(const QString& location, int n)
{
    QList<AnswersStore::NewRow> rows;
    for (int i = 0; i < n; ++i)
        rows.append({ kTable, { { u"Form Question"_s, QString::number(i) } }, {}, {}, {} });
    QVERIFY(openStore(location)->insertRows(rows));
}

QStringList columnValues(const QString& location, const QString& column)
{
    QStringList values;
    for (const auto& row : openStore(location)->readRows(kTable, { column }, -1, 1000).valueOr({}))
        values.append(row.values.first().isNull() ? u"<null>"_s : row.values.first().toString());
    return values;
}

} // namespace

Q_DECLARE_METATYPE(StoreMaker)

class TestAnswerColumns : public QObject
{
    Q_OBJECT

    AnswerTable surveyTable() const
    {
        return AnswerTable::forForm(m_location, u"survey"_s, u"survey.html"_s);
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<StoreMaker>("make");
        QTest::newRow("sqlite") << StoreMaker(
            [](const TestProgramFolder& folder, QString*) { return folder.database(); });
        QTest::newRow("postgresql") << StoreMaker([](const TestProgramFolder&, QString* why) {
            const QString location = freshPostgresLocation(why);
            return location.isEmpty() || createAnswersStore(location) ? location : QString();
        });
    }
    void init()
    {
        QFETCH_GLOBAL(StoreMaker, make);
        m_folder = std::make_unique<TestProgramFolder>();
        QString why;
        m_location = make(*m_folder, &why);
        QVERIFY2(!m_location.isEmpty(), qPrintable(why));
        QVERIFY(createFormTable(m_location, kTable));
    }
    void cleanup() { m_folder.reset(); }

    void openingNeverCreatesAFile()
    {
        if (isServerLocation(m_location))
            QSKIP("a file of the embedded store");
        TestProgramFolder empty(false);
        QVERIFY(openAnswersStore(empty.database()).failedWith(Error::NotFound));
        QVERIFY(!QFile::exists(empty.database()));
        // A file that is not a database is refused too.
        writeBytes(empty.database(), "this is not a database, just text\n");
        QVERIFY(!openAnswersStore(empty.database()));

        // An address of no store the program knows is taken for a file, and
        // never shown with its password.
        for (const QString& address :
            { u"postgresq://user:s3cret@host/db"_s, u"mysql://u:s3cret@h:3306/d?password=s3cret&x=1"_s }) {
            const auto opened = openAnswersStore(address);
            QVERIFY(opened.failedWith(Error::NotFound));
            QVERIFY2(
                !opened.error().detail.contains(QLatin1String("s3cret")), qPrintable(opened.error().detail));
            QVERIFY(!shownLocation(address).contains(QLatin1String("s3cret")));
        }
        QCOMPARE(shownLocation(u"postgresq://user:s3cret@host/db"_s), u"postgresq://user@host/db"_s);
    }

    // Wherever a location is shown, its password is not: also in an address
    // no parser takes, in any password keyword, and in what the database
    // client says about an address it cannot use.
    void passwordsAreNeverShown()
    {
        if (isServerLocation(m_location))
            QSKIP("no store is reached");
        const auto shown = [](const QString& text) {
            QVERIFY2(!text.contains(QLatin1String("s3cret")) && !text.contains(QLatin1String("S3CRET")),
                qPrintable(text));
        };
        for (const QString& location : { u"postgresql://u:s3cret@[::1:5432/db"_s,
                 u"postgresql://u:s3/cret@127.0.0.1:1/db"_s, u"postgresql://u:s3cret@127.0.0.1:1/db?x=%zz"_s,
                 u"postgresql://u@127.0.0.1:1/db?sslmode=require&sslpassword=s3cret"_s,
                 u"postgresql://u@127.0.0.1:1/db?SSLPASS%57ORD=S3CRET&x=1"_s,
                 u"postgresql://u@127.0.0.1:1/db?password=s3 cret%20s3cret"_s,
                 u"postgresql://u:s3%zzcret@127.0.0.1:1/db"_s, u"host=h password=s3cret dbname=d"_s,
                 u"host=h sslpassword = 's3cret \\' s3cret' dbname=d"_s }) {
            shown(shownLocation(location));
            const auto opened = openAnswersStore(location);
            QVERIFY(!opened);
            shown(opened.error().detail);
        }
        // What is not a password stays, so the message still says where.
        QCOMPARE(shownLocation(u"postgresql://u:s3cret@[::1:5432/db?sslpassword=s3cret&sslmode=require"_s),
            u"postgresql://u@[::1:5432/db?sslpassword=&sslmode=require"_s);
        QCOMPARE(
            shownLocation(u"host=h sslpassword='s3 cret' dbname=d"_s), u"host=h sslpassword= dbname=d"_s);
        QCOMPARE(shownLocation(u"/srv/answers/form@2026:a.mdb"_s), u"/srv/answers/form@2026:a.mdb"_s);
        QCOMPARE(withoutPasswords(u"bad token: \"s3cret\" in \"postgresql://u:s3cret@h/d\""_s,
                     u"postgresql://u:s3cret@h/d"_s),
            u"bad token: \"…\" in \"postgresql://u@h/d\""_s);
    }

    void memoColumnFillsExistingRows()
    {
        addRows(m_location, 3);
        QVERIFY(addAnswerColumn(surveyTable(), u"Comments"_s, true));
        QVERIFY(openStore(m_location)->columns(kTable).value().at(1).isMemo());
        // The file's declared type, as older readers of it expect: the schema
        // is kept as text in the file, or in its log until a checkpoint.
        if (!isServerLocation(m_location)) {
            QByteArray bytes;
            for (const QString& name : QStringList { m_location, m_location + u"-wal"_s }) {
                QFile file(name);
                if (file.open(QIODevice::ReadOnly))
                    bytes += file.readAll();
            }
            QVERIFY(bytes.contains("\"Comments\" MEMO"));
        }
        QCOMPARE(columnValues(m_location, u"Comments"_s), QStringList(3, columnAddedMarker()));
    }

    void longQuestionsAddressTheirFirst64Characters()
    {
        const QString question = QString(60, QLatin1Char('q')) + u"0123456789"_s;
        const QString renamed = QString(60, QLatin1Char('r')) + u"0123456789"_s;
        QVERIFY(addAnswerColumn(surveyTable(), question, false));
        QCOMPARE(columnNames(m_location, kTable).constLast(), question.left(64));
        QVERIFY(renameAnswerColumn(surveyTable(), question, renamed));
        QCOMPARE(columnNames(m_location, kTable).constLast(), renamed.left(64));

        // A second question sharing the first 64 characters collides.
        const QString twin = renamed.left(64) + u"something else"_s;
        QVERIFY(addAnswerColumn(surveyTable(), twin, false).failedWith(Error::Duplicate));

        QVERIFY(removeAnswerColumn(surveyTable(), renamed));
        QCOMPARE(columnNames(m_location, kTable), QStringList({ u"Form Question"_s }));
    }

    void missingTableIsReportedByEveryOperation()
    {
        const AnswerTable missing = AnswerTable::forForm(m_location, u"gone"_s, u"gone.html"_s);
        QVERIFY(addAnswerColumn(missing, u"A"_s, false).failedWith(Error::NotFound));
        QVERIFY(removeAnswerColumn(missing, u"A"_s).failedWith(Error::NotFound));
        QVERIFY(renameAnswerColumn(missing, u"A"_s, u"B"_s).failedWith(Error::NotFound));
        QVERIFY(answersStored(missing).failedWith(Error::NotFound));
    }

    void hostileNamesRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quotes and injection") << u"What's your \"favourite\" colour?; DROP TABLE x"_s;
        QTest::newRow("brackets") << u"[a] (b) {c} `d`"_s;
        QTest::newRow("non-ASCII") << u"Ihr Lieblingsgericht – ÄÖÜ ß 日本語 😀"_s;
        QTest::newRow("64 blanks and punctuation")
            << u"  .,;:!?'\"-_=+*/\\|<>()[]{}@#$%^&~` "_s.repeated(3).left(64);
    }

    void hostileNamesRoundTrip()
    {
        QFETCH(QString, name);
        const QString renamed = name + u" (2)"_s;
        addRows(m_location, 2);
        QVERIFY(addAnswerColumn(surveyTable(), name, false));
        QCOMPARE(columnNames(m_location, kTable).constLast(), columnNameFor(name));
        QVERIFY(renameAnswerColumn(surveyTable(), name, renamed));
        QCOMPARE(columnNames(m_location, kTable).constLast(), columnNameFor(renamed));
        QCOMPARE(columnValues(m_location, columnNameFor(renamed)), QStringList(2, columnAddedMarker()));
        QVERIFY(removeAnswerColumn(surveyTable(), renamed));
        QCOMPARE(columnNames(m_location, kTable), QStringList({ u"Form Question"_s }));
        // The other column keeps its answers through the rename and the drop.
        QCOMPARE(columnValues(m_location, u"Form Question"_s), QStringList({ u"0"_s, u"1"_s }));
    }

    void columnChangesSucceedWhileAnotherConnectionWrites()
    {
        std::atomic<bool> stop = false;
        std::atomic<int> written = 0;
        std::atomic<int> failed = 0;
        std::thread writer([&] {
            auto store = openStore(m_location);
            for (int i = 0; i < 2000 && !stop; ++i) {
                if (store->insertRows(
                        { { kTable, { { u"Form Question"_s, QString::number(i) } }, {}, {}, {} } }))
                    ++written;
                else
                    ++failed;
            }
        });
        for (int i = 0; i < 20; ++i) {
            const QString name = u"Question %1"_s.arg(i);
            QVERIFY(addAnswerColumn(surveyTable(), name, false));
            QVERIFY(renameAnswerColumn(surveyTable(), name, name + u"!"_s));
        }
        stop = true;
        writer.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(openStore(m_location)->rowCount(kTable).valueOr(-1), qint64(written.load()));
        QCOMPARE(columnNames(m_location, kTable).size(), 21);
    }

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    QString m_location;
};

QTEST_GUILESS_MAIN(TestAnswerColumns)
#include "tst_answercolumns.moc"
