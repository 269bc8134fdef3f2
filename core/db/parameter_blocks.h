#pragma once

#include <QByteArray>

#include "core/db/options.h"

// The engine's parameter blocks for the option classes (bytes ready to hand over).
namespace ParameterBlocks {
QByteArray attach(const ConnectOptions& options);
QByteArray create(const ConnectOptions& options, const CreateOptions& create);
QByteArray transaction(const TransactionOptions& options);
QByteArray serviceAttach(const QString& user, const QString& password);
} // namespace ParameterBlocks
