/*
 * Sorts a car by its two fuel figures into one of four verdicts and prints the result under the
 * car's name. Each figure is compared with its own threshold, and the pair of outcomes picks the
 * text. The verdict is worked out again on each call from the stored figures, so nothing is
 * cached.
 */
#include "samochod.h"

#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// A figure equal to its threshold still counts as low.
constexpr double prog_miasto = 6.0;
constexpr double prog_autostrada = 8.0;

// Switches the colour on and leaves it on; po_nazwie must follow the name, or the colour runs into
// later output.
constexpr std::string_view przed_nazwa = "\n\nDane samochodu: \033[1;36;40m";
constexpr std::string_view po_nazwie = "\033[0m.";

constexpr std::string_view werdykt_oszczedny =
    "Rewelacja! Ten model jest ekologiczny zarówno w mieście, jak i na autostradzie!";
constexpr std::string_view werdykt_miejski =
    "Ten model jest idealny na jazdę po mieście. Mało spala!";
constexpr std::string_view werdykt_autostradowy =
    "Ten model jest ekologiczny podczas dużych prędkości na autostradzie!";
constexpr std::string_view werdykt_paliwozerny =
    "Tragedia! Ten model NIE jest ekologiczny ani podczas jazdy w mieście, ani na autostradzie. "
    "Ale blachary na to lecą!";

// Each verdict has a test of its own: a NaN figure fails all four, so it gets no verdict
// rather than the last one.
std::optional<std::string_view> werdykt(double miasto, double autostrada)
{
    const bool miasto_nisko = miasto <= prog_miasto;
    // Not written as !miasto_nisko: for NaN both comparisons are false, while the negation would
    // be true and lead to a verdict.
    const bool miasto_wysoko = miasto > prog_miasto;
    const bool autostrada_nisko = autostrada <= prog_autostrada;
    const bool autostrada_wysoko = autostrada > prog_autostrada;

    if (miasto_nisko && autostrada_nisko) {
        return werdykt_oszczedny;
    }
    if (miasto_nisko && autostrada_wysoko) {
        return werdykt_miejski;
    }
    // For example, 9.7 in town is above 6.0 and 8.0 on the motorway equals its threshold, so this
    // branch is taken.
    if (miasto_wysoko && autostrada_nisko) {
        return werdykt_autostradowy;
    }
    if (miasto_wysoko && autostrada_wysoko) {
        return werdykt_paliwozerny;
    }
    return std::nullopt;
}

} // namespace

// The strings come by value and are moved in, so a temporary argument costs no second copy. The
// figures are stored unchecked.
Samochod::Samochod(std::string marka_auta, std::string model_auta, std::string kolor_auta,
                   double spalanie_w_miescie, double spalanie_na_autostradzie)
    : marka(std::move(marka_auta)), model(std::move(model_auta)), kolor(std::move(kolor_auta)),
      spalanie_miasto(spalanie_w_miescie), spalanie_autostrada(spalanie_na_autostradzie)
{
}

void Samochod::czy_ekologiczny() const
{
    std::cout << przed_nazwa << marka << ' ' << model << ' ' << kolor << po_nazwie << std::endl;
    // An empty result tests false, so the text is dereferenced only when there is one.
    if (const auto tekst = werdykt(spalanie_miasto, spalanie_autostrada)) {
        std::cout << *tekst << std::endl;
    }
}
