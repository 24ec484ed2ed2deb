/*
 * Checks what a car writes to standard output when czy_ekologiczny judges its two consumption
 * figures, and that nothing stays behind in the buffer. Each test builds its car, puts a recording
 * buffer under std::cout and makes the call, then compares the flushed bytes with texts from the
 * expected namespace. A table of cases covers the thresholds and the special floating-point
 * values, and two separate tests cover repeated calls and the car's hold on its texts.
 */
#include "samochod.h"

#include "case_name.h"
#include "expected_output.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Stands in for standard output: keeps what has been flushed apart from what is still waiting
// in the buffer, so that a test sees the bytes a reader of the output has been given.
class FlushRecorder : public std::stringbuf {
  public:
    std::string flushed;
    [[nodiscard]] std::string unflushed() const { return str(); }

  protected:
    // Flushing the stream ends up here. Emptying the buffer keeps the next flush from adding the
    // same bytes twice: after "a", a flush and "b", flushed holds "a" and unflushed() gives "b". A
    // result of -1 would mark the stream as bad.
    int sync() override
    {
        flushed += str();
        str("");
        return 0;
    }
};

class StdoutCapture {
  public:
    StdoutCapture() : saved_(std::cout.rdbuf(&recorder)) {}
    // The old buffer goes back before recorder is destroyed, so std::cout is not left pointing at
    // a dead object, even when a test returns early.
    ~StdoutCapture() { std::cout.rdbuf(saved_); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    StdoutCapture(StdoutCapture&&) = delete;
    StdoutCapture& operator=(StdoutCapture&&) = delete;

    // Must stay declared above saved_: members are built in this order, and the initialiser of
    // saved_ already hands this buffer to std::cout.
    FlushRecorder recorder;

  private:
    std::streambuf* saved_;
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct VerdictCase {
    const char* name;
    std::string marka;
    std::string model;
    std::string kolor;
    double town;
    double highway;
    std::string verdict; // empty: the car line stands alone
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& os, const VerdictCase& c) { return os << c.name; }

class Verdict : public testing::TestWithParam<VerdictCase> {};

// Whatever the verdict, all of it has reached standard output by the time the call returns.
TEST_P(Verdict, WritesTheCarLineThenTheVerdictAllFlushed)
{
    const VerdictCase& c = GetParam();
    const Samochod car{c.marka, c.model, c.kolor, c.town, c.highway};

    StdoutCapture capture;
    car.czy_ekologiczny();

    EXPECT_EQ(capture.recorder.flushed, expected::car_line(c.marka, c.model, c.kolor) + c.verdict);
    EXPECT_EQ(capture.recorder.unflushed(), "");
}

const VerdictCase verdict_cases[] = {
    {"LowInTownAndOnTheMotorway", "Fiat", "Panda", "Zielony", 5.5, 7.0, expected::both_low},
    {"BothAtTheirThresholdsCountAsLow", "A", "B", "C", 6.0, 8.0, expected::both_low},
    {"TownAtThresholdMotorwayJustAbove", "A", "B", "C", 6.0, 8.01, expected::town_only},
    {"TownJustAboveMotorwayAtThreshold", "A", "B", "C", 6.01, 8.0, expected::highway_only},
    {"TownOneStepAboveThreshold", "A", "B", "C", std::nextafter(6.0, 7.0), 8.0,
     expected::highway_only},
    {"MotorwayOneStepAboveThreshold", "A", "B", "C", 6.0, std::nextafter(8.0, 9.0),
     expected::town_only},
    {"TownShownAsSixIsStillAbove", "A", "B", "C", 6.0000001, 9.0, expected::neither},
    {"HighInBoth", "Toyota", "Land Cruiser", "Niebieski", 11.9, 18.2, expected::neither},
    {"NegativeFiguresCountAsLow", "A", "B", "C", -1.0, -1.0, expected::both_low},
    {"ZeroCountsAsLow", "A", "B", "C", 0.0, -0.0, expected::both_low},
    {"PositiveInfinityIsHigh", "A", "B", "C", inf, 5.0, expected::highway_only},
    {"NegativeInfinityIsLow", "A", "B", "C", -inf, inf, expected::town_only},
    {"NanInTownGivesNoVerdict", "A", "B", "C", nan, 5.0, ""},
    {"NanOnTheMotorwayGivesNoVerdict", "A", "B", "C", 5.0, nan, ""},
    {"NanInBothGivesNoVerdict", "A", "B", "C", nan, -nan, ""},
    {"NanBesideAHighFigureGivesNoVerdict", "A", "B", "C", 20.0, nan, ""},
    {"EmptyTextsKeepBothSpaces", "", "", "", 5.0, 5.0, expected::both_low},
    {"TextsAreWrittenUnchanged", " Alfa ", "Land Cruiser", "żółty\tX", 9.7, 8.0,
     expected::highway_only},
};

INSTANTIATE_TEST_SUITE_P(Cases, Verdict, testing::ValuesIn(verdict_cases), case_name<VerdictCase>);

TEST(VerdictRepeated, ASecondCallWritesTheSameLinesAgain)
{
    const Samochod car{"Seat", "Ibiza", "Czerwony", 9.7, 8.0};
    const std::string line = expected::car_line("Seat", "Ibiza", "Czerwony");

    StdoutCapture capture;
    car.czy_ekologiczny();
    car.czy_ekologiczny();

    // The recorder gathers both calls, so the line and verdict must appear twice, with nothing
    // carried over from the first call.
    EXPECT_EQ(capture.recorder.flushed,
              line + expected::highway_only + line + expected::highway_only);
    EXPECT_EQ(capture.recorder.unflushed(), "");
}

TEST(CarTexts, TheCallersTextsStayTheirs)
{
    std::string marka = "Fiat";
    const Samochod car{marka, "Panda", "Zielony", 5.5, 7.0};
    // Changed after the car is built: a car that only referred to the caller's string would write
    // "Opel" here.
    marka = "Opel";

    StdoutCapture capture;
    car.czy_ekologiczny();

    EXPECT_EQ(capture.recorder.flushed,
              expected::car_line("Fiat", "Panda", "Zielony") + expected::both_low);
}

} // namespace
