// The report engine's rows from a database file through the database layer.
#pragma once

#include "jet/database.h"
#include "reports/source.h"

namespace reports {

class JetSource : public DataSource
{
public:
    explicit JetSource(jet::Database database) : m_database(std::move(database)) {}

    // Opens the file under the workgroup file and the user name and password; a failure raises the
    // engine's DatabaseError with the database layer's reason (never the password).
    static JetSource open(const QString& path, const QString& workgroupPath,
                          const jet::Credentials& credentials);

    QStringList columns(const QString& table) override;
    QList<QList<vb::Variant>> select(const QString& sql, const QList<vb::Variant>& values) override;

private:
    jet::Database m_database;
};

} // namespace reports
