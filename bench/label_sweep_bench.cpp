// The label sweep at scale: thousands of generated labels of every barcode
// layout through the Qt PDF backend at 203 and 300 dpi, with the sweep's own
// margins and with calibrated ones (sweep::calibrated), each read back. Prints
// the decode rate, the rate of clean labels (decoded, quiet zones free of
// ink) and the rate of collision-free labels (no text's ink on another
// element's, none outside the label) per layout and resolution, and each
// collision found. Half the labels carry ordinary data (sweep_layouts.cpp
// says what each layout takes as such): for those it prints the share of
// texts printed at full width, the texts the layout's own places condense
// (named), and every other condensed text. Of every text that gave way
// (condensed), on the page as poppler renders it: what it gave way to, how
// many and down to what factor, and the least white across between it and
// that, each one nearer than 0.2 mm named.
// Usage: label_sweep_bench [labels per layout] [part of a layout's name]
#include <QApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "platform/fonts.h"
#include "support/sweep_layouts.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::install_font_substitutes();
  const int labels = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000;
  constexpr int kBatch = 100;  // labels per document

  bool all = true;
  // The sweep's own margins, then calibrated ones, at each resolution.
  struct Pass {
    bool calibrated;
    int dpi;
  };
  for (const Pass pass : {Pass{false, 203}, Pass{false, 300}, Pass{true, 203}, Pass{true, 300}}) {
    const int dpi = pass.dpi;
    const char* margins = pass.calibrated ? "calibrated" : "default";
    for (const auto& layout : testing_support::sweep::all_layouts()) {
      if (argc > 2 && !std::strstr(layout.name, argv[2])) continue;
      const auto geometry =
          pass.calibrated ? testing_support::sweep::calibrated(layout.geometry) : layout.geometry;
      const auto start = std::chrono::steady_clock::now();
      int total = 0, decoded = 0, clean = 0, collision_free = 0, stray = 0, problems = 0, fixed = 0;
      int ordinary_labels = 0, ordinary_texts = 0, full_width = 0, all_texts = 0, all_full = 0;
      std::map<std::string, std::pair<int, double>> known;  // count, smallest factor
      std::vector<std::string> condensed;
      // What texts gave way to: how many (of ordinary data), the smallest
      // factor and the least white.
      struct GaveWayTo {
        int texts = 0, ordinary = 0;
        double factor = 1, white_mm = std::numeric_limits<double>::infinity();
      };
      std::map<std::string, GaveWayTo> gave_way;
      int fixed_near = 0;
      std::vector<std::string> too_near;
      testing_support::sweep::GaveWay nearest;  // the least white found
      for (int done = 0; done < labels; done += kBatch) {
        const int n = std::min(kBatch, labels - done);
        const auto r = testing_support::sweep::run_sweep(layout.batch, dpi, n, 7000u + dpi * 31u + done,
                                                            geometry);
        total += r.labels;
        decoded += r.decoded;
        clean += r.clean;
        collision_free += r.collision_free;
        fixed += r.fixed_overlaps;
        stray += r.stray_dots;
        problems += static_cast<int>(r.problems.size());
        for (const auto& f : r.failures)
          std::printf("  %s %d dpi, %s margins: %s read as \"%s\", %d dots in the quiet zones\n",
                      layout.name, dpi, margins, f.expected.c_str(), f.decoded.c_str(),
                      f.quiet_zone_dots);
        for (const auto& p : r.problems)
          std::printf("  %s %d dpi, %s margins: %s\n", layout.name, dpi, margins, p.c_str());
        for (const auto& c : r.collisions)
          std::printf("  %s %d dpi, %s margins: %s\n", layout.name, dpi, margins,
                      testing_support::sweep::describe(c).c_str());
        const auto o = r.ordinary_texts();
        ordinary_labels += o.labels;
        ordinary_texts += o.texts;
        full_width += o.full_width;
        for (const auto& t : r.texts) {
          ++all_texts;
          all_full += t.full_width();
          if (!t.known.empty() && t.index < static_cast<int>(r.ordinary.size()) && r.ordinary[t.index]) {
            auto& [n, least] = known.try_emplace(t.known, 0, 1.0).first->second;
            ++n;
            least = std::min(least, t.factor);
          }
        }
        for (const auto& t : o.condensed)
          condensed.push_back("label " + std::to_string(done + t.index) + " [" + t.item + "]: " + t.what);
        for (auto g : r.gave_way) {
          const std::string to = g.to.empty() ? "nothing within 1 mm" : g.to;
          GaveWayTo& w = gave_way[to];
          ++w.texts;
          w.ordinary += g.ordinary;
          w.factor = std::min(w.factor, g.factor);
          w.white_mm = std::min(w.white_mm, g.white_mm);
          if (!g.known.empty() && g.white_mm < g.kLeastWhiteMm - 1e-9) ++fixed_near;
          g.index += done;
          if (g.known.empty() && g.white_mm < nearest.white_mm) nearest = g;
        }
        for (auto g : r.too_near()) {
          g.index += done;
          too_near.push_back(testing_support::sweep::describe(g));
        }
      }
      const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("%-24s %3d dpi, %-10s margins: %5d labels, decoded %6.2f %%, clean quiet zones "
                  "%6.2f %%, collision-free %6.2f %%, %d dots outside labels, %d problems, "
                  "%d overlaps of the layout's own geometry (%.1f s)\n",
                  layout.name, dpi, margins, total, 100.0 * decoded / std::max(1, total),
                  100.0 * clean / std::max(1, total), 100.0 * collision_free / std::max(1, total), stray,
                  problems, fixed, secs);
      for (const auto& c : condensed)
        std::printf("  %s %d dpi, %s margins, ordinary data condensed: %s\n", layout.name, dpi,
                    margins, c.c_str());
      std::printf("%-24s %3d dpi, %-10s margins: ordinary data on %d labels: %d texts, %6.2f %% at "
                  "full width",
                  layout.name, dpi, margins, ordinary_labels, ordinary_texts,
                  100.0 * full_width / std::max(1, ordinary_texts));
      for (const auto& [why, seen] : known)
        std::printf("; %d %s (down to %.0f %%)", seen.first, why.c_str(), 100 * seen.second);
      std::printf("; %zu others condensed (all data: %6.2f %% of %d texts at full width)\n",
                  condensed.size(), 100.0 * all_full / std::max(1, all_texts), all_texts);
      for (const auto& t : too_near)
        std::printf("  %s %d dpi, %s margins, nearer than 0.2 mm: %s\n", layout.name, dpi, margins,
                    t.c_str());
      int gave = 0, gave_ordinary = 0;
      for (const auto& [to, w] : gave_way) {
        gave += w.texts;
        gave_ordinary += w.ordinary;
      }
      std::printf("%-24s %3d dpi, %-10s margins: %d texts gave way (%d of ordinary data)", layout.name,
                  dpi, margins, gave, gave_ordinary);
      for (const auto& [to, w] : gave_way) {
        std::printf("; %d (%d) to %s, down to %.0f %%", w.texts, w.ordinary, to.c_str(), 100 * w.factor);
        if (std::isfinite(w.white_mm)) std::printf(", white from %.3f mm", w.white_mm);
      }
      if (std::isfinite(nearest.white_mm))
        std::printf("; least white %.3f mm: %s", nearest.white_mm,
                    testing_support::sweep::describe(nearest).c_str());
      std::printf("; %zu nearer than 0.2 mm, %d more where the layout's own places meet\n",
                  too_near.size(), fixed_near);
      std::fflush(stdout);
      all = all && total == labels && clean == total && collision_free == total && stray == 0 &&
            problems == 0 && condensed.empty() && too_near.empty();
    }
  }
  return all ? 0 : 1;
}
