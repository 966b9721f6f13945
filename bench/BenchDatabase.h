// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>

// The generated database the benchmarks run on: 50 projects, 200 tasks and 500,000 time entries
// spread evenly over ten years that end on LastDay().
namespace BenchDatabase {

constexpr int kProjects = 50;
constexpr int kTasks = 200;
constexpr int kEntries = 500'000;

QDate FirstDay();
QDate LastDay();

// What a generated store holds: every project ticked, the tasks spread over the projects in turn,
// the entries spread evenly over the days from firstDay to lastDay.
struct Shape {
    int projects = kProjects;
    int tasks = kTasks;
    int entries = kEntries;
    QDate firstDay = FirstDay();
    QDate lastDay = LastDay();
};

// Lays out a new store in appPath/DATA and fills it.
void Fill(const QString& appPath, const Shape& shape);

// The path of the generated database file, generating it first unless an earlier run left it.
QString CachedFile(const QString& cacheDir);

} // namespace BenchDatabase
