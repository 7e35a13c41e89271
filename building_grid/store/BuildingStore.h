#pragma once

#include "lorvane_export.h"

#include "store/CaseReader.h"
#include "store/EditStatements.h"
#include "store/KeyIssue.h"
#include "store/LayoutWriter.h"
#include "store/RoomRuleTable.h"
#include "store/StoreConnection.h"

#include <QSqlDatabase>
#include <QString>

namespace lorvane {

/**
 * The building table's data store: one connection to the registry database and its
 * repositories by concern, each returning typed rows. Statement labels stay inside the store.
 *
 * Every failure throws LorvaneDbError carrying the statement's label and the driver's text.
 * Keys (幢编号, 层编号, 房间编号) travel as decimal texts, as the grid model keeps them.
 */
class LORVANE_INTERNAL_EXPORT BuildingStore
{
public:
    /// All-or-nothing scope over every repository's statements (see StoreConnection::Transaction).
    class Transaction
    {
    public:
        explicit Transaction(BuildingStore &store) : m_transaction(store.m_connection) {}
        void commit() { m_transaction.commit(); }

    private:
        StoreConnection::Transaction m_transaction;
    };

    BuildingStore() = default;
    BuildingStore(const BuildingStore &) = delete;
    BuildingStore &operator=(const BuildingStore &) = delete;

    /// Opens the connection described by @p connString (see ConnectionString); throws on failure.
    void open(const QString &connString) { m_connection.open(connString); }
    bool isOpen() const { return m_connection.isOpen(); }
    QSqlDatabase database() const { return m_connection.database(); }

    /// Creates the tables of the registry database on this connection.
    void createSchema() { m_connection.createSchema(); }
    /// Creates the tables on any open database the caller owns (e.g. a sample-data generator).
    static void createSchema(QSqlDatabase db) { StoreConnection::createSchema(db); }

    KeyIssue &keys() { return m_keys; }
    RoomRuleTable &rules() { return m_rules; }
    CaseReader &cases() { return m_cases; }
    LayoutWriter &layout() { return m_layout; }
    EditStatements &edits() { return m_edits; }
    /// The statements themselves, for the store's own tests and diagnostics.
    StoreConnection &connection() { return m_connection; }

private:
    StoreConnection m_connection;
    KeyIssue m_keys{m_connection};
    RoomRuleTable m_rules{m_connection};
    CaseReader m_cases{m_connection};
    LayoutWriter m_layout{m_connection};
    EditStatements m_edits{m_connection};
};

} // namespace lorvane
