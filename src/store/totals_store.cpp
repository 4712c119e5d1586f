// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "totals_store.h"

namespace mv {

Q_LOGGING_CATEGORY(storeLog, "morvik.store", QtWarningMsg)

} // namespace mv
