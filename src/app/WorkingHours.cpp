#include "WorkingHours.h"

namespace idlezarep {

namespace {

constexpr const char* kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr int kMinutesPerDay = 24 * 60;

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// 0 Monday … 6 Sunday; -1 for anything else.
int DayIndex(std::string_view name) {
  for (int day = 0; day < 7; ++day) {
    const std::string_view known = kDayNames[day];
    bool same = name.size() == known.size();
    for (std::size_t i = 0; same && i < name.size(); ++i) same = Lower(name[i]) == Lower(known[i]);
    if (same) return day;
  }
  return -1;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The items between ';', blanks dropped, empty ones skipped.
std::vector<std::string_view> Items(std::string_view text) {
  std::vector<std::string_view> items;
  while (true) {
    const auto end = text.find(';');
    const std::string_view item = Trimmed(text.substr(0, end));
    if (!item.empty()) items.push_back(item);
    if (end == std::string_view::npos) return items;
    text.remove_prefix(end + 1);
  }
}

// "H:MM" or "HH:MM", whatever the numbers.
bool LooksLikeClock(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != colon && (text[i] < '0' || text[i] > '9')) return false;
  return true;
}

// A clock text (LooksLikeClock) in minutes of the day, up to 24:00; -1 past it.
int MinuteOfDay(std::string_view text) {
  const auto colon = text.find(':');
  int hour = 0;
  for (std::size_t i = 0; i < colon; ++i) hour = hour * 10 + (text[i] - '0');
  const int minute = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
  if (minute > 59 || hour > 24 || (hour == 24 && minute != 0)) return -1;
  return hour * 60 + minute;
}

// "HH:MM" of a minute of the day (0 to 1440). Written out by hand: in the
// Windows build, snprintf brings MinGW-w64's whole printf (some 24 KB) into
// the program.
std::string Clock(int minute) {
  const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
  const int hour = minute / 60, rest = minute % 60;
  return {digit(hour / 10), digit(hour), ':', digit(rest / 10), digit(rest)};
}

}  // namespace

DayList ReadDayList(std::string_view text) {
  DayList list;
  const std::vector<std::string_view> items = Items(text);
  if (items.empty()) {
    if (!Trimmed(text).empty()) list.problem = Quoted(text) + " names no day";
    return list;
  }
  std::uint8_t days = 0;
  for (const std::string_view item : items) {
    const auto dash = item.find('-');
    const std::string_view firstName = Trimmed(item.substr(0, dash));
    const std::string_view lastName = dash == std::string_view::npos ? firstName : Trimmed(item.substr(dash + 1));
    const int first = DayIndex(firstName), last = DayIndex(lastName);
    if (first < 0 || last < 0) {
      list.problem = Quoted(first < 0 ? firstName : lastName) + " is not a day (Mon, Tue, Wed, Thu, Fri, Sat or Sun)";
      return list;
    }
    // A range wraps round the week: Fri-Mon is Friday to Monday.
    for (int day = first;; day = (day + 1) % 7) {
      days = static_cast<std::uint8_t>(days | (1u << day));
      if (day == last) break;
    }
  }
  list.days = days;
  return list;
}

TimeList ReadTimeList(std::string_view text) {
  TimeList list;
  const std::vector<std::string_view> items = Items(text);
  if (items.empty() && !Trimmed(text).empty()) {
    list.problem = Quoted(text) + " names no range of times";
    return list;
  }
  for (const std::string_view item : items) {
    const auto dash = item.find('-');
    const std::string_view startText = Trimmed(item.substr(0, dash));
    const std::string_view endText =
        dash == std::string_view::npos ? std::string_view() : Trimmed(item.substr(dash + 1));
    if (!LooksLikeClock(startText) || !LooksLikeClock(endText)) {
      list.problem = Quoted(item) + " is not a range of times (HH:MM-HH:MM)";
      list.ranges.clear();
      return list;
    }
    const int start = MinuteOfDay(startText), end = MinuteOfDay(endText);
    const char* why = start < 0 || start == kMinutesPerDay ? "its start is not a time of day from 00:00 to 23:59"
                      : end < 0                            ? "its end is not a time of day from 00:00 to 24:00"
                      : start == end                       ? "it has no length"
                                                           : nullptr;
    if (why) {
      list.problem = Quoted(item) + " cannot be read: " + why;
      list.ranges.clear();
      return list;
    }
    list.ranges.push_back({start, end});
  }
  return list;
}

bool InsideWorkingHours(const WorkingHours& hours, const LocalMoment& now) {
  const auto works = [&](int day) { return (hours.days.days >> ((day % 7 + 7) % 7) & 1u) != 0; };
  if (hours.times.ranges.empty()) return works(now.weekday);
  for (const TimeRange& range : hours.times.ranges) {
    if (range.start < range.end) {
      if (works(now.weekday) && now.minute >= range.start && now.minute < range.end) return true;
    } else {
      // Past midnight: the evening belongs to today, the small hours to yesterday.
      if (works(now.weekday) && now.minute >= range.start) return true;
      if (works(now.weekday - 1) && now.minute < range.end) return true;
    }
  }
  return false;
}

std::string DescribeDays(std::uint8_t days) {
  if ((days & kEveryDay) == kEveryDay) return "every day";
  std::string text;
  for (int day = 0; day < 7;) {
    if (!(days >> day & 1u)) {
      ++day;
      continue;
    }
    int last = day;
    while (last + 1 < 7 && (days >> (last + 1) & 1u)) ++last;
    text += (text.empty() ? "" : "; ") + std::string(kDayNames[day]);
    if (last > day) text += "-" + std::string(kDayNames[last]);
    day = last + 1;
  }
  return text.empty() ? "no day" : text;
}

std::string DescribeTimes(const std::vector<TimeRange>& ranges) {
  if (ranges.empty()) return "the whole day";
  std::string text;
  for (const TimeRange& range : ranges)
    text += (text.empty() ? "" : "; ") + Clock(range.start) + "-" + Clock(range.end);
  return text;
}

std::string DescribeMoment(const LocalMoment& moment) {
  const int day = (moment.weekday % 7 + 7) % 7;
  return std::string(kDayNames[day]) + " " + Clock(moment.minute);
}

}  // namespace idlezarep
