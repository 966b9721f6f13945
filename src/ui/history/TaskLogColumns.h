#pragma once

// The columns of the history grid. The last four are hidden and carry the row's data.
namespace TaskLogColumns {

constexpr int Name = 0;
constexpr int Duration = 1;
constexpr int Start = 2;
constexpr int End = 3;
constexpr int Code = 4;
constexpr int TaskCode = 5;
constexpr int CategoryCode = 6;
constexpr int StoredSeconds = 7; // end minus start, in whole seconds
constexpr int Count = 8;

} // namespace TaskLogColumns
