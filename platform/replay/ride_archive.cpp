/*
 * Keeps a folder of recordings. Each ride is written under the number after the highest one found,
 * numbered files beyond the newest few are removed, and a ride that beats the standing record for
 * its game type, vehicle and road is written again under the best name. Numbers and records are
 * read back from the folder on each call, so the object holds nothing but the path.
 */
#include "platform/replay/ride_archive.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <vector>

namespace vt {

namespace {

constexpr std::string_view kRidePrefix = "ride-";

// The number of a "ride-NNNNNN.vtreplay" name; nothing for another name.
std::optional<long> rideNumber(const std::string& name) {
  const std::string_view ext = Replay::kExtension;
  // The strict length test leaves at least one character between prefix and ending, and keeps the
  // offset in compare from wrapping below zero.
  if (name.size() <= kRidePrefix.size() + ext.size() || name.rfind(kRidePrefix, 0) != 0 ||
      name.compare(name.size() - ext.size(), ext.size(), ext) != 0) {
    return std::nullopt;
  }
  const char* begin = name.data() + kRidePrefix.size();
  const char* end = name.data() + name.size() - ext.size();
  long n = 0;
  // The whole middle must be a number: "ride-12x.vtreplay" stops at the x and is refused, and a
  // number too big for long sets ec.
  const auto [at, ec] = std::from_chars(begin, end, n);
  if (ec != std::errc() || at != end || n < 0) return std::nullopt;
  return n;
}

}  // namespace

std::string RideArchive::bestName(const std::string& gameType, int vehicle, int road) {
  return "best-" + gameType + "-" + std::to_string(vehicle) + "-" + std::to_string(road) + Replay::kExtension;
}

std::optional<double> RideArchive::distanceOf(const std::filesystem::path& file) {
  auto [replay, error] = readReplayFile(file);
  if (!replay) return std::nullopt;
  const auto ride = replay->header.find("ride");
  if (ride == replay->header.end() || !ride->is_object()) return std::nullopt;
  const auto distance = ride->find("distance");
  if (distance == ride->end() || !distance->is_number()) return std::nullopt;
  return distance->get<double>();
}

bool RideArchive::file(const Replay& ride, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    if (error) *error = folder_.string() + ": " + ec.message();
    return false;
  }
  std::vector<long> numbers;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (auto n = rideNumber(entry.path().filename().string())) numbers.push_back(*n);
  }
  std::sort(numbers.begin(), numbers.end());
  // Highest plus one, not a count: with 3 to 12 on disk the next is 13.
  const long next = numbers.empty() ? 1 : numbers.back() + 1;
  char name[64];
  std::snprintf(name, sizeof name, "ride-%06ld%s", next, Replay::kExtension);
  if (!writeReplayFile(folder_ / name, ride, error)) return false;
  numbers.push_back(next);
  // The list is ascending with the new number last, so the oldest go first: of 11 entries only
  // index 0 satisfies i + 10 < 11.
  for (size_t i = 0; i + kLastKept < numbers.size(); ++i) {
    std::snprintf(name, sizeof name, "ride-%06ld%s", numbers[i], Replay::kExtension);
    std::filesystem::remove(folder_ / name, ec);
  }

  const nlohmann::json& r = ride.header.at("ride");
  const std::filesystem::path best =
      bestFile(r.at("gameType").get<std::string>(), r.at("vehicle").get<int>(), r.at("background").get<int>());
  const std::optional<double> standing = distanceOf(best);
  // A tie keeps the older recording.
  if (!standing || r.at("distance").get<double>() > *standing) return writeReplayFile(best, ride, error);
  return true;
}

}  // namespace vt
