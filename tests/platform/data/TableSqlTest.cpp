#include "platform/data/TableSql.h"
#include <gtest/gtest.h>

using namespace qu;

namespace {

// Connection strings of the standard URI form, parsed strictly: what a typo would silently change
// (another port, another server) is refused with the bad part named, and the password never shows.
TEST(PostgresUrl, ReadsEveryPartOfTheStandardForm)
{
    const struct {
        const char* text;
        const char* user;
        const char* password;
        const char* host;
        int port;
        const char* database;
        const char* shown;
    } cases[] = {
        {"postgresql://ann@db.example:5433/plant", "ann", "", "db.example", 5433, "plant", "postgresql://db.example:5433/plant"},
        {"postgres://ann:s%40cr%3At@localhost/plant", "ann", "s@cr:t", "localhost", -1, "plant", "postgresql://localhost/plant"},
        {"postgresql://%2Frun%2Fpg/data%20base", "", "", "/run/pg", -1, "data base", "postgresql:///run/pg/data base"},
        {"postgresql://[::1]:6000/x", "", "", "::1", 6000, "x", "postgresql://[::1]:6000/x"},
        {"postgresql:///plant?host=/tmp/sock&port=5499&user=bob", "bob", "", "/tmp/sock", 5499, "plant", "postgresql:///tmp/sock:5499/plant"},
        {"POSTGRESQL://h/d?dbname=other", "", "", "h", -1, "other", "postgresql://h/other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TPostgresAddress a = ParsePostgresUrl(QString::fromUtf8(c.text));
        EXPECT_EQ(a.User, QString::fromUtf8(c.user));
        EXPECT_EQ(a.Password, QString::fromUtf8(c.password));
        EXPECT_EQ(a.Host, QString::fromUtf8(c.host));
        EXPECT_EQ(a.Port, c.port);
        EXPECT_EQ(a.Database, QString::fromUtf8(c.database));
        EXPECT_EQ(a.Shown(), QString::fromUtf8(c.shown));
    }
    const TPostgresAddress options = ParsePostgresUrl(
        QStringLiteral("postgresql://h/d?sslmode=require&connect_timeout=2&application_name=Panel%20%27A%27"));
    ASSERT_EQ(options.Options.size(), 3u);
    EXPECT_EQ(options.Options[0], std::make_pair(QStringLiteral("sslmode"), QStringLiteral("require")));
    EXPECT_EQ(options.Options[2], std::make_pair(QStringLiteral("application_name"), QStringLiteral("Panel 'A'")));
}

TEST(PostgresUrl, RefusesMalformedStringsNamingTheBadPartAndNeverThePassword)
{
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"postgresql://ann:pw1@h:54x29/d", "invalid port '54x29'"},
        {"postgresql://ann:pw1@h:99999/d", "invalid port '99999'"},
        {"postgresql://ann:pw1@h:/d", "empty port"},
        {"postgresql://ann:pw1@h/d?port=5x", "invalid port '5x'"},
        {"postgresql://ann:pw1@h/d?sslmdoe=require", "unknown parameter 'sslmdoe'"},
        {"postgresql://ann:pw1@h/d?sslmode", "has no value"},
        {"postgresql://ann:pw1@h1,h2/d", "several hosts"},
        {"postgresql://ann:pw1@h/d/e", "must not contain '/'"},
        {"postgresql://ann:pw1@h/d%zz", "percent-encoding in the database name"},
        {"postgresql://ann:pw1%g@h/d", "percent-encoding in the password"},
        {"postgresql://ann:pw1@h/d?options=a;b", "must not contain ';'"},
        {"postgresql://ann:pw1@h d/x", "percent-encoded"},
        {"mysql://ann:pw1@h/d", "must start with postgresql://"},
        {"postgresql://ann:pw1@[::1/d", "unterminated ["},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParsePostgresUrl(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.named))) << qPrintable(e.Message());
            EXPECT_FALSE(e.Message().contains(QLatin1String("pw1"))) << qPrintable(e.Message());
        }
    }
}

} // namespace
