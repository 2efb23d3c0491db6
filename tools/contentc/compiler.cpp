/*
 * Turns the scanned sources into a list of jobs, each with an output path, a recipe, input files
 * and a build function, then runs the list against the output tree. Planning goes through the data
 * set heights first, then the files at the package root and the fonts. A key made from the
 * compiler's binary, the recipe and the inputs decides whether an earlier file is carried over or
 * built again. Jobs refer back to the source list and the planner, so both must outlive the loop
 * that runs them. The tree is committed only once the jobs and the catalogue have succeeded.
 */
#include "compiler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

#include "attributes.h"
#include "catalog.h"
#include "contact_sheet.h"
#include "fonts.h"
#include "itx.h"
#include "music.h"
#include "output_tree.h"
#include "picture.h"
#include "rig.h"
#include "sources.h"
#include "svg.h"
#include "synth.h"
#include "text_tables.h"

namespace contentc {

namespace {

constexpr int kLanguages = 17;
constexpr const char* kPackage = "package";

// One output file: the inputs whose bytes decide it, and how to make it.
struct Job {
  // Only sorts the counts in the log; the path comes from rel alone.
  std::string group;  // a data-set prefix, or the package root
  std::string rel;    // inside the output tree
  // Part of the key, so it must hold whatever shapes the output but is not in the inputs. The root
  // "white.png" keeps its path when the heights change from 480,1080 to 480; only the step from
  // "picture@1080" to "picture@480" gets it rebuilt.
  std::string recipe;
  // Hashed in this order. The first one is named when two jobs claim the same path; fonts leave
  // the list empty.
  std::vector<fs::path> inputs;
  // Runs after Plan has returned, so it may capture by reference only what lives longer than the
  // planning.
  std::function<void(const fs::path& target)> build;
};

// A new contentc rebuilds everything: its own binary is part of every key.
uint64_t GeneratorKey() {
  // A static local, so the binary is read and hashed once per run, not once per job.
  static const uint64_t key = [] {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read the key is 0, and the job keys then rest on recipe and inputs
    // alone.
    return ec ? 0 : Fnv1a(ReadText(self));
  }();
  return key;
}

// Each hash seeds the next: generator, recipe, then name and bytes of each input in turn. Only the
// file name goes in, not its folder, so moving the whole source tree does not change the keys.
uint64_t KeyOf(const Job& job) {
  uint64_t key = Fnv1a(job.recipe, GeneratorKey());
  for (const fs::path& input : job.inputs)
    key = Fnv1a(ReadText(input), Fnv1a(input.filename().string(), key));
  return key;
}

// Checks and writes the same text from a single read. Both checks throw before the target is
// written; a kCopy source goes through unchecked.
void CopyChecked(const Source& source, const fs::path& target) {
  const std::string text = ReadText(source.file);
  if (source.kind == SourceKind::kItx) {
    CheckItxFile(TokenizeItx(text, source.file), source.file);
    CheckItxAttributes(text, source.file);
  }
  WriteFile(target, text);
}

void CheckCustomize(const fs::path& file) {
  const std::string text = ReadText(file);
  // Unsigned matters: where plain char is signed, a byte such as 0xC3 would be negative and never
  // reach 0x80.
  for (unsigned char c : text)
    if (c >= 0x80) Fail(file, "must be ASCII (the JSON reader refuses other bytes)");
  // Only the outermost characters are looked at, past any blanks. A blank file gives npos, which
  // has to be tested before first and last are used as indexes.
  const size_t first = text.find_first_not_of(" \t\r\n");
  const size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos || text[first] != '{' || text[last] != '}')
    Fail(file, "must be one JSON object");
}

// Holds references to the options and the log, and the text table jobs capture the planner itself
// to reach the log.
class Planner {
 public:
  Planner(const Options& options, std::ostream& log) : m_options(options), m_log(log) {}

  std::vector<Job> Plan(const std::vector<Source>& sources) {
    // Needs at least one height, which Compile checks beforehand. With 480 and 1080 the root
    // pictures are drawn at 1080.
    const int rootHeight = *std::max_element(m_options.heights.begin(), m_options.heights.end());
    for (int height : m_options.heights) {
      const std::string prefix = m_options.format + "/" + std::to_string(height);
      for (const Source& source : sources) PlanSource(source, prefix, height);
      PlanTextTables(sources, prefix);
    }
    // The root files depend on no single height, so they are planned outside the loop above.
    // Capturing source by reference is valid after the loop: it is a reference itself, so the
    // capture refers to the element of sources.
    for (const Source& source : sources) {
      if (source.kind == SourceKind::kPicture && IsRootPicture(source.Stem()))
        AddPicture(source, kPackage, "", rootHeight);
      if (source.kind == SourceKind::kMusic)
        m_jobs.push_back(
            {kPackage, source.Stem() + ".wav", "music", {source.file}, [&source](const fs::path& target) {
               const std::vector<uint8_t> wav = WavFile(Synthesise(ReadTune(source.file)));
               WriteFile(target, wav.data(), wav.size());
             }});
      if (source.kind == SourceKind::kCustomize)
        m_jobs.push_back(
            {kPackage, "customize.dat", "customize", {source.file}, [&source](const fs::path& target) {
               CheckCustomize(source.file);
               WriteFile(target, ReadText(source.file));
             }});
    }
    for (const GameFont& font : ChooseGameFonts(m_options.systemFonts, m_log)) {
      // Fonts are large: keyed by file, size and time rather than by their bytes.
      const auto stamp = fs::last_write_time(font.source).time_since_epoch().count();
      // With no inputs listed, the recipe alone carries path, size and time, so a font package
      // update changes the key.
      const std::string recipe = "font " + font.source.string() + " " +
                                 std::to_string(fs::file_size(font.source)) + " " + std::to_string(stamp);
      // The font is captured by value because the list it comes from ends with this loop.
      m_jobs.push_back(
          {kPackage, "fonts/" + font.name + "/gamefont.ttf", recipe, {}, [font](const fs::path& target) {
             std::error_code ec;
             // copy_file creates no folders, so the target's folder must exist by now. The error
             // code form lets the failure name the font.
             fs::copy_file(font.source, target, ec);
             if (ec) Fail(font.source, "cannot be copied: " + ec.message());
           }});
    }
    // A member is not moved by a plain return, so the move is spelled out. It empties the list,
    // which Catalog does not use.
    return std::move(m_jobs);
  }

  // The catalogue of one data set (the same for all).
  std::vector<CatalogFile> Catalog(const std::vector<Source>& sources) const {
    std::vector<CatalogFile> files;
    for (const Source& source : sources) {
      switch (source.kind) {
        case SourceKind::kPicture:
          files.push_back({source.Stem(), "texture", source.file});
          break;
        case SourceKind::kRig:
          // One rig gives two entries: "animals/pig/pig.rig" lists "animals/pig/pig" as the
          // texture and, by default, "animals/pig/animation" as the animation.
          files.push_back({source.Stem(), "texture", source.file});
          files.push_back({Folder(source.rel) + ReadRig(source.file).animation, "san", source.file});
          break;
        case SourceKind::kSound:
          files.push_back({source.Stem(), "wav", source.file});
          break;
        case SourceKind::kItx:
        case SourceKind::kCopy: {
          // Drops the dot, so "logic.anl" asks for "anl". An empty answer, as for "fmt", keeps the
          // file out of the catalogue although it is still copied.
          const std::string type = CatalogType(source.file.extension().string().substr(1));
          if (!type.empty()) files.push_back({source.Stem(), type, source.file});
          break;
        }
        case SourceKind::kRigParts:
        case SourceKind::kTextTable:
        case SourceKind::kCustomize:
        case SourceKind::kMusic:
          break;
      }
    }
    return files;
  }

 private:
  // Keeps the slash, so a name can be appended directly: "animals/pig/pig.rig" gives
  // "animals/pig/", and a file at the top gives "".
  static std::string Folder(const std::string& rel) {
    const size_t slash = rel.rfind('/');
    return slash == std::string::npos ? "" : rel.substr(0, slash + 1);
  }

  void AddPicture(const Source& source, const std::string& group, const std::string& dir, int height) {
    const std::string base = dir + source.Stem();
    const std::string recipe = "picture@" + std::to_string(height);
    m_jobs.push_back({group, base + ".png", recipe, {source.file}, [&source, height](const fs::path& target) {
                        RasterisePicture(source.file, height, target);
                      }});
    // Read while planning, because the answer decides whether a ".meta" job exists at all. Both
    // jobs have the same recipe and input, so they go out of date together.
    if (AsksPowerOfTwo(ReadText(source.file)))
      m_jobs.push_back(
          {group, base + ".meta", recipe, {source.file}, [&source, height](const fs::path& target) {
             WriteFile(target, PictureMeta(source.file, height));
           }});
  }

  void PlanSource(const Source& source, const std::string& prefix, int height) {
    const std::string dir = prefix + "/";
    switch (source.kind) {
      case SourceKind::kPicture:
        AddPicture(source, prefix, dir, height);
        break;
      case SourceKind::kRig: {
        const fs::path parts = source.file.parent_path() / (source.file.stem().string() + ".parts.svg");
        if (!fs::is_regular_file(parts)) Fail(source.file, "needs its drawing " + parts.filename().string());
        // Read now because the rig names one of its outputs. The jobs copy it, as this local is
        // gone when they run.
        const Rig rig = ReadRig(source.file);
        const std::string sheet = source.file.stem().string();
        m_jobs.push_back({prefix,
                          dir + source.Stem() + ".png",
                          "sheet@" + std::to_string(height),
                          {source.file, parts},
                          [rig, &source, parts, height](const fs::path& target) {
                            // Runs only when the sheet is rebuilt; rig and drawing are both
                            // inputs, so a change to either brings the check back.
                            CheckRigAgainst(rig, source.file, parts);
                            RenderSheet(rig, parts, height, target);
                          }});
        m_jobs.push_back(
            {prefix,
             dir + Folder(source.rel) + rig.animation + ".san",
             "animation",
             {source.file},
             [rig, sheet](const fs::path& target) { WriteFile(target, AnimationItx(rig, sheet)); }});
        break;
      }
      case SourceKind::kRigParts: {
        // Stem has already dropped ".parts", so "lonely.parts.svg" looks for "lonely.rig". No job
        // is added; the rig's own entry plans the drawing.
        const fs::path rig =
            source.file.parent_path() / (fs::path(source.Stem()).filename().string() + ".rig");
        if (!fs::is_regular_file(rig))
          Fail(source.file, "a parts drawing needs its rig " + rig.filename().string());
        break;
      }
      case SourceKind::kSound:
        m_jobs.push_back(
            {prefix, dir + source.Stem() + ".wav", "sound", {source.file}, [&source](const fs::path& target) {
               const std::vector<uint8_t> wav = WavFile(Synthesise(ReadSynth(source.file)));
               WriteFile(target, wav.data(), wav.size());
             }});
        break;
      case SourceKind::kItx:
      case SourceKind::kCopy:
        m_jobs.push_back({prefix, dir + source.rel, "copy", {source.file}, [&source](const fs::path& target) {
                            CopyChecked(source, target);
                          }});
        break;
      case SourceKind::kTextTable:
      case SourceKind::kCustomize:
      case SourceKind::kMusic:  // at the package root, planned once
        break;
    }
  }

  // Every language ships a table: English where a translation is missing, key by key.
  void PlanTextTables(const std::vector<Source>& sources, const std::string& prefix) {
    std::map<int, const Source*> tables;
    for (const Source& source : sources)
      if (source.kind == SourceKind::kTextTable) {
        // "text/default_" is 13 characters long, so "text/default_016.itx" gives "016" and
        // language 16.
        const int language = std::stoi(source.rel.substr(13, 3));
        if (language >= kLanguages) Fail(source.file, "the game has 17 languages, 000 to 016");
        tables[language] = &source;
      }
    if (tables.empty()) return;
    // Must come before tables[0], which would insert a null pointer if English were missing.
    if (!tables.count(0))
      Fail(tables.begin()->second->file, "a translation needs the English table default_000.itx");
    const Source* english = tables[0];
    for (int language = 0; language < kLanguages; ++language) {
      char name[32];
      snprintf(name, sizeof name, "/text/default_%03d.itx", language);
      const Source* own = tables.count(language) ? tables[language] : nullptr;
      // English is an input of each table, so a change to it rebuilds all of them, translated or
      // not.
      std::vector<fs::path> inputs{english->file};
      if (own && own != english) inputs.push_back(own->file);
      m_jobs.push_back({prefix, prefix + name, "text", inputs, [this, english, own](const fs::path& target) {
                          const TextTable base = ReadTextTable(english->file);
                          const TextTable translation =
                              own && own != english ? ReadTextTable(own->file) : TextTable{};
                          const bool translated = own && own != english;
                          WriteFile(target, MergedTextTable(base, translated ? &translation : nullptr,
                                                            translated ? own->file : english->file, m_log));
                        }});
    }
  }

  const Options& m_options;
  std::ostream& m_log;
  std::vector<Job> m_jobs;
};

struct GroupCount {
  int files = 0;
  int rebuilt = 0;
  uintmax_t bytes = 0;
};

// Decimal megabytes: 2500000 bytes read "2.5 MB".
std::string Megabytes(uintmax_t bytes) {
  char text[32];
  snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
  return text;
}

}  // namespace

int Compile(const Options& options, std::ostream& log) {
  const auto start = std::chrono::steady_clock::now();
  try {
    // Plan takes the largest height and cannot do so from an empty list.
    if (options.heights.empty()) throw Failure("no authoring height");
    const std::vector<Source> sources = ScanSources(options.source);
    Planner planner(options, log);
    std::vector<Job> jobs = planner.Plan(sources);
    // Made before the output tree is opened, so a name the catalogue refuses fails before anything
    // is built.
    const std::string catalog = CatalogJson(planner.Catalog(sources));

    OutputTree tree(options.output);
    std::vector<std::pair<std::string, GroupCount>> groups;  // in order of first job
    // Adding a group can move the others, so a returned reference holds only until the next new
    // name; the loop below asks again for each job.
    auto group = [&groups](const std::string& name) -> GroupCount& {
      for (auto& [n, count] : groups)
        if (n == name) return count;
      return groups.emplace_back(name, GroupCount{}).second;
    };
    std::map<std::string, bool> made;
    for (const Job& job : jobs) {
      // A path that is already there makes emplace answer false. "pig.rig" and "pig.svg" in one
      // folder both claim "pig.png", and the second one fails here.
      if (!made.emplace(job.rel, true).second)
        Fail(job.inputs.empty() ? options.source : job.inputs[0], "two sources make " + job.rel);
      const uint64_t key = KeyOf(job);
      GroupCount& count = group(job.group);
      if (!tree.Reuse(job.rel, key)) {
        // Build records the key before the file is written. If the job then throws, Commit is not
        // reached and the recorded key goes with the staging directory.
        job.build(tree.Build(job.rel, key));
        ++count.rebuilt;
      }
      ++count.files;
      count.bytes += fs::file_size(tree.Staged(job.rel));
    }
    // Written on each run without asking Reuse, so the package group shows at least one rebuilt
    // file even when nothing changed.
    const fs::path catalogFile = tree.Build("catalog.dat", Fnv1a(catalog));
    WriteFile(catalogFile, catalog);
    GroupCount& package = group(kPackage);
    ++package.files;
    ++package.rebuilt;
    package.bytes += catalog.size();
    tree.Commit();

    GroupCount total;
    for (const auto& [name, count] : groups) {
      log << "contentc: " << name << ": " << count.files << " files, " << count.rebuilt << " rebuilt, "
          << Megabytes(count.bytes) << "\n";
      total.files += count.files;
      total.rebuilt += count.rebuilt;
      total.bytes += count.bytes;
    }
    if (!options.contactSheet.empty()) {
      if (std::find(options.heights.begin(), options.heights.end(), 480) == options.heights.end())
        throw Failure("--contact-sheet shows the 480 set, which is not being built");
      // Reads the pictures from the output folder, so it has to follow Commit.
      WriteContactSheet(options.output / options.format / "480", options.contactSheet);
      log << "contentc: contact sheet " << options.contactSheet.string() << "\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char summary[160];
    snprintf(summary, sizeof summary, "contentc: %d files, %s, %d rebuilt, %.2f s\n", total.files,
             Megabytes(total.bytes).c_str(), total.rebuilt, seconds);
    log << summary;
    return 0;
  } catch (const Failure& failure) {
    log << "contentc: error: " << failure.what() << "\n";
  } catch (const fs::filesystem_error& error) {
    log << "contentc: error: " << error.what() << "\n";
  }
  return 1;
}

}  // namespace contentc
