// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

namespace mv {

// Why the score store failed: the path and the system's reason, a lock held
// too long, a file too large. The user sees only the three messages; this
// goes to the standard error and, where Qt logs there, the journal.
Q_DECLARE_LOGGING_CATEGORY(storeLog)

} // namespace mv
