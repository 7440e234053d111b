// Draws every sound's waveform on one labelled sheet (a PNG), with its length,
// peak and loudness, so the whole set can be judged at a glance.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "mastering.h"
#include "sounds.h"

namespace {

constexpr int kRowHeight = 90;
constexpr int kLabelWidth = 230;
constexpr int kWaveWidth = 900;
// Every row has this same time scale, so lengths can be compared by eye. Anything later is not
// drawn, though the printed figures still cover the whole sound.
constexpr double kSecondsAcross = 2.0;

// Silence reads as -120 instead of minus infinity; 0.5 reads as about -6.
double toDb(double value)
{
    return value > 0.0 ? 20.0 * std::log10(value) : -120.0;
}

void drawRow(cairo_t* cr, int row, const char* name, const synth::Signal& signal)
{
    const double top = row * kRowHeight;
    const double middle = top + kRowHeight / 2.0;
    cairo_set_source_rgb(cr, row % 2 ? 0.95 : 1.0, row % 2 ? 0.96 : 1.0, row % 2 ? 0.98 : 1.0);
    cairo_rectangle(cr, 0, top, kLabelWidth + kWaveWidth, kRowHeight);
    cairo_fill(cr);

    char figures[128];
    // The rms is taken from the plain signal, while master sets its level through a high-pass, so
    // a bass-heavy sound can read louder here than the common level.
    std::snprintf(figures, sizeof figures, "%.3f s  peak %.1f dB  rms %.1f dB",
                  synth::timeOf(static_cast<int>(signal.size())), toDb(synth::peakOf(signal)),
                  toDb(synth::loudestRmsOf(signal, 0.3)));
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 15);
    cairo_move_to(cr, 10, top + 30);
    cairo_show_text(cr, name);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, 10, top + 52);
    cairo_show_text(cr, figures);

    // Full scale and the ceiling, then the wave as its extremes per column.
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    for (double level : {-1.0, 1.0}) {
        // Cairo's y axis points down, so levels are subtracted. Full scale lies 41 pixels from the
        // middle, leaving 4 pixels clear at the row's edge.
        cairo_move_to(cr, kLabelWidth, middle - level * (kRowHeight / 2.0 - 4));
        cairo_line_to(cr, kLabelWidth + kWaveWidth, middle - level * (kRowHeight / 2.0 - 4));
    }
    cairo_stroke(cr);
    // This comes to 98 samples for each column.
    const double samplesPerColumn = kSecondsAcross * synth::kSampleRate / kWaveWidth;
    cairo_set_source_rgb(cr, 0.15, 0.35, 0.75);
    for (int x = 0; x < kWaveWidth; ++x) {
        size_t from = static_cast<size_t>(x * samplesPerColumn);
        // The last column may be only partly filled. Once from reaches the end of the signal there
        // is nothing left to search, and the loop stops before minmax_element gets an empty range.
        size_t to = std::min(signal.size(), static_cast<size_t>((x + 1) * samplesPerColumn));
        if (from >= to)
            break;
        auto [low, high] =
            std::minmax_element(signal.begin() + static_cast<long>(from), signal.begin() + static_cast<long>(to));
        cairo_move_to(cr, kLabelWidth + x + 0.5, middle - *high * (kRowHeight / 2.0 - 4));
        // The extra half pixel gives the line some length when low and high are equal, so silence
        // still shows. The 0.5 added to x centres the line on its pixel column.
        cairo_line_to(cr, kLabelWidth + x + 0.5, middle - *low * (kRowHeight / 2.0 - 4) + 0.5);
    }
    cairo_stroke(cr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const auto& catalogue = synth::soundCatalogue();
    // The height follows the catalogue, so a new sound gets its row without a change here.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kLabelWidth + kWaveWidth,
                                                          kRowHeight * static_cast<int>(catalogue.size()));
    cairo_t* cr = cairo_create(surface);
    int row = 0;
    for (const synth::SoundRecipe& recipe : catalogue) {
        synth::Signal signal = recipe.make();
        // The same making and mastering steps as for the sound files, so the sheet shows finished
        // sounds.
        synth::master(signal, recipe.trimDb);
        drawRow(cr, row++, recipe.file, signal);
    }
    cairo_destroy(cr);
    // The status is kept because the surface is freed before it is tested. A surface that could
    // not be created also ends up here, since Cairo ignores drawing on it and hands back its
    // error.
    cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
