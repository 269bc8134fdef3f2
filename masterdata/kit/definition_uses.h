#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "masterdata/kit/definition_table.h"

class TDmod;
class Transaction;

// A column of another table that names a definition by its code. A definition that is
// still named somewhere is not deleted (unless its window deletes or clears the uses
// itself), so that a new definition under a reused code never inherits them.
struct DefinitionUse {
    // Which using rows count: those whose column holds the value (holds false: any other
    // value), e.g. only the leave cards among the special cards.
    struct Only {
        QString column;
        QVariant value;
        bool holds = true;
    };

    QString table;
    QString column;
    QString description; // what the user is told, e.g. "Personel kartları"
    std::optional<Only> only = std::nullopt;
};

namespace Definitions {

// The descriptions of the uses that name the key, each once, in list order.
QStringList usesOf(Transaction& transaction, const QList<DefinitionUse>& uses, const QVariant& key);
// The descriptions of the uses that name any row of the table.
QStringList usesOfAny(Transaction& transaction, const QList<DefinitionUse>& uses, const CodeTable& table);

// One action each: deletes the row (every row) unless a use still names it (any of
// them); answers the uses that refused it, empty when it was deleted.
QStringList deleteUnlessUsed(TDmod& dmod, const CodeTable& table, const QVariant& key,
                             const QList<DefinitionUse>& uses);
QStringList deleteAllUnlessUsed(TDmod& dmod, const CodeTable& table, const QList<DefinitionUse>& uses);

// The refusal of a delete: one definition, or all of them.
QString inUseMessage(const QStringList& uses);
QString allInUseMessage(const QStringList& uses);
inline const QString kInUseCaption = QStringLiteral("Uyarı");

} // namespace Definitions
