// Throughput of the two response parsers on generated responses of about 1 MB (300 flights, every
// cabin), against nlohmann::json::parse of the same text alone, which is the floor.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/SASParser.hpp"

namespace {

using nlohmann::json;

// Both generators loop over this count, so it sets the size of both texts and, with it, the time,
// the KB counter and the fares counter. Figures taken with different values can't be compared.
constexpr int kFlights = 300;
// The two responses spell premium economy differently, PREMIUM_ECONOMY here and PREMIUM below, so
// each generator needs its own list.
const char* const kAwardCabins[] = {"ECONOMY", "PREMIUM_ECONOMY", "BUSINESS", "FIRST"};
const char* const kOffersCabins[] = {"ECONOMY", "PREMIUM", "BUSINESS", "FIRST"};

// The remainder keeps the day between 1 and 28, so each date is valid: i = 8 gives 2025-03-09, i =
// 9 gives 2025-03-10 without the padding zero, and i = 28 starts again at 2025-03-01.
std::string day(int i) { return "2025-03-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1); }

// Two legs joined in Copenhagen: s = 0 flies OSL to CPH, s = 1 flies CPH to BKK. Flight i carries
// the numbers 900 + i and 901 + i, so its second number is also the first number of flight i + 1.
json segments(int i) {
  json out = json::array();
  const char* hops[] = {"CPH", "BKK"};
  for (int s = 0; s < 2; ++s)
    out.push_back({{"marketingCarrier", {{"code", "SK"}, {"name", "SAS"}}},
                   {"flightNumber", std::to_string(900 + i + s)},
                   {"departureAirport", {{"code", s ? "CPH" : "OSL"}}},
                   {"arrivalAirport", {{"code", hops[s]}}},
                   {"aircraft", {{"code", "359"}}},
                   {"departureTerminal", "2"},
                   {"arrivalTerminal", "1"},
                   {"duration", "5:40"}});
  return out;
}

// The caller names the seat field, because the same entry is used in two lists that call it
// differently. Seats run from 0 to 4, so every fifth i gives an entry with none left.
json awardEntry(const char* cabin, int i, const char* seatsKey) {
  json fares = json::array();
  // The seats of the two fares are counted apart from the entry's own: i = 6 gives fares with 6
  // and 0 seats in an entry that has 1.
  for (int k = 0; k < 2; ++k)
    fares.push_back({{"avlSeats", (i + k) % 7}, {"bookingClass", "X"}, {"fareBasis", "XBONUS" + std::to_string(k)},
                     {"productCode", "AWARD"}, {"mixedCabin", false}});
  return {{"cabin", cabin},
          {seatsKey, i % 5},
          {"fares", fares},
          {"price", {{"base", {{"amount", 40000 + 1000 * (i % 9)}, {"currency", "PTS"}}},
                     {"tax", {{"amount", 0}, {"points", 0}, {"currency", "NOK"}}},
                     {"total", {{"points", 41000 + 1000 * (i % 9)}, {"currency", "PTS"}}}}},
          {"isSoldOut", false}};
}

std::string awardResponse() {
  json flights = json::array();
  for (int i = 0; i < kFlights; ++i) {
    json lowest = json::array(), cabins = json::array();
    for (const char* c : kAwardCabins) {
      lowest.push_back(awardEntry(c, i, "avlSeats"));
      // The shift by one makes the two lists differ for the same flight and cabin: flight 4 has 4
      // seats in lowestFares and 0 in cabins.
      cabins.push_back(awardEntry(c, i + 1, "availableSeats"));
    }
    // One flight in ten is marked sold out, starting with i = 9, while the flag inside its cabin
    // entries stays false.
    flights.push_back({{"id", "flight-" + std::to_string(i)},
                       {"isSoldOut", i % 10 == 9},
                       {"startDateTimeInLocal", day(i) + "T07:45:00"},
                       {"endDateTimeInLocal", day(i) + "T23:10:00"},
                       {"startDateTimeInGmt", day(i) + "T06:45:00.000Z"},
                       {"endDateTimeInGmt", day(i) + "T16:10:00.000Z"},
                       {"connectionDuration", "9:25"},
                       {"origin", {{"code", "OSL"}, {"name", "Oslo Gardermoen"}}},
                       {"destination", {{"code", "BKK"}, {"name", "Suvarnabhumi"}}},
                       {"originCity", {{"code", "OSL"}, {"name", "Oslo"}}},
                       {"destinationCity", {{"code", "BKK"}, {"name", "Bangkok"}}},
                       {"stops", 1},
                       {"segments", segments(i)},
                       {"lowestFares", lowest},
                       {"cabins", cabins}});
  }
  // Without an indent argument, dump writes no whitespace between tokens, so the measured bytes
  // are all content.
  return json{{"outboundFlights", flights}, {"currency", "PTS"}, {"searchId", "bench"}}.dump();
}

std::string offersResponse() {
  // Flights are an object keyed by id here, not an array as in the award response. nlohmann's
  // default object sorts its keys, so flight-10 comes before flight-2 in the text.
  json flights = json::object();
  for (int i = 0; i < kFlights; ++i) {
    json cabins = json::object();
    for (const char* c : kOffersCabins) {
      json products = json::object();
      // The three products differ on purpose-relevant fields: P2 is named Standard instead of
      // Bonus, and P1 has 0 points beside a non-zero pointsAfterDiscount.
      for (int p = 0; p < 3; ++p) {
        json fares = json::array();
        for (int k = 0; k < 2; ++k)
          fares.push_back({{"avlSeats", (i + k + p) % 8}, {"bookingClass", "X"}, {"fareBasis", "XBONUS"}});
        products["P" + std::to_string(p)] = {
            {"productName", p == 2 ? std::string(c) + " Standard" : std::string(c) + " Bonus"},
            {"productCode", "BON" + std::to_string(p)},
            {"fares", fares},
            {"price", {{"points", p == 1 ? 0 : 30000 + 500 * (i % 11)},
                       {"pointsAfterDiscount", 28000 + 500 * (i % 11)},
                       {"taxes", 421.5},
                       {"currency", "NOK"}}},
            {"refundable", false}};
      }
      // Products sit one level deeper than the cabin, under a group key that changes with the
      // flight, so a reader has to iterate over the groups and can't look one up by a fixed name.
      cabins[c] = {{"group-" + std::to_string(i), {{"products", products}, {"lowestPrice", 30000}}}};
    }
    flights["flight-" + std::to_string(i)] = {{"startTimeInLocal", day(i) + "T07:00:00"},
                                              {"endTimeInLocal", day(i) + "T08:10:00"},
                                              {"startTimeInGmt", day(i) + "T06:00:00.000Z"},
                                              {"endTimeInGmt", day(i) + "T07:10:00.000Z"},
                                              {"connectionDuration", "1:10"},
                                              {"origin", {{"code", "OSL"}}},
                                              {"destination", {{"code", "BKK"}}},
                                              {"originCity", {{"name", "Oslo"}}},
                                              {"destinationCity", {{"name", "Bangkok"}}},
                                              {"stops", 1},
                                              {"segments", segments(i)},
                                              {"cabins", cabins}};
  }
  return json{{"outboundFlights", flights}, {"currency", "PTS"}}.dump();
}

// Built on the first call and kept for the process. The call is an argument to the benchmark's
// helper, so generation ends before the timed loop starts.
const std::string& awardText() {
  static const std::string text = awardResponse();
  return text;
}

const std::string& offersText() {
  static const std::string text = offersResponse();
  return text;
}

// With parseFares false only the JSON parse is timed, and award has no effect. With it true, award
// picks the parser and must match the kind of text passed in.
void run(benchmark::State& state, const std::string& text, bool parseFares, bool award) {
  std::size_t fares = 0;
  for (auto _ : state) {
    // The tree is made and destroyed inside each iteration, so freeing it counts towards the time
    // in both modes and cancels out when they are compared.
    json root = json::parse(text);
    if (parseFares) {
      auto out = award ? tv::SAS::parseAwardOffers(root, "OSL", "BKK") : tv::SAS::parseOffers(root, "OSL", "BKK");
      // Each iteration reads the same text, so keeping only the last count is enough.
      fares = out.size();
      benchmark::DoNotOptimize(out.data());
    }
    benchmark::DoNotOptimize(root);
  }
  // The library expects the total over all iterations and divides it by the time itself.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
  if (parseFares) state.counters["fares"] = static_cast<double>(fares);
}

// The walk over an already parsed response alone: the parsers' own share of the cost.
void faresOnly(benchmark::State& state, const std::string& text, bool award) {
  // Parsed once before the loop, so every iteration walks the same tree and no JSON parsing is
  // timed.
  json root = json::parse(text);
  for (auto _ : state) {
    auto out = award ? tv::SAS::parseAwardOffers(root, "OSL", "BKK") : tv::SAS::parseOffers(root, "OSL", "BKK");
    benchmark::DoNotOptimize(out.data());
  }
  // The walk reads no text, but counting the text's size keeps its throughput on the same scale as
  // the full parser's.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_JsonParseAward(benchmark::State& s) { run(s, awardText(), false, true); }
void BM_AwardParser(benchmark::State& s) { run(s, awardText(), true, true); }
void BM_JsonParseOffers(benchmark::State& s) { run(s, offersText(), false, false); }
void BM_OffersParser(benchmark::State& s) { run(s, offersText(), true, false); }
void BM_AwardWalkOnly(benchmark::State& s) { faresOnly(s, awardText(), true); }
void BM_OffersWalkOnly(benchmark::State& s) { faresOnly(s, offersText(), false); }

}  // namespace

// For each format, the parse-only benchmark is registered just before the full parser, so the
// floor and the figure to hold against it appear together.
BENCHMARK(BM_JsonParseAward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwardParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParseOffers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffersParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwardWalkOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffersWalkOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
