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

// The path of the generated database file, generating it first unless an earlier run left it.
QString CachedFile(const QString& cacheDir);

} // namespace BenchDatabase
