// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/command/StoreReader.h"
#include "ui/command/Texts.h"

#include <cstdint>
#include <optional>
#include <string>

// What `velorin status` prints, each with its final line break; nothing timed is std::nullopt.
std::string StatusText(const std::optional<OpenEntry>& timed, std::int64_t nowMs, const CommandTexts& texts);
std::string StatusJson(const std::optional<OpenEntry>& timed, std::int64_t nowMs);
// The format with {task} {project} {start} {elapsed} {elapsed_minutes} filled in; an empty line
// when nothing is timed. Other braces are kept as they are.
std::string StatusFormatted(const std::string& format, const std::optional<OpenEntry>& timed, std::int64_t nowMs);
