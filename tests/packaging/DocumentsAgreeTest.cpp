// The manual page, --help, the README and the script reader tell one story: the same options, script
// commands, exit statuses, keys and save folder; the menu entry, its icon, AppStream data and screenshots
// name one another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Options.h"
#include "ScriptParser.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::set<std::string>;

// Reads a whole file as bytes; a file that cannot be opened records a failure and yields an empty
// string, since a function that returns a value cannot use ASSERT. Everything compared below
// starts from such text or from host::usage(). Small extractors cut the manual page, README and
// help into sets of options, command forms, statuses and keys, and the tests compare those sets,
// so order and repetition do not matter. Where the program has a parser of its own, documented
// forms are also run through it. The last test checks the menu entry, AppStream data and
// screenshot script against one another.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A newline at the end of the text adds no empty last line, and an empty text gives no lines at
// all.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Read once, on first use, and then shared by the tests. The page comes from the packaging output
// folder, while the README comes from the source tree, so the packaging step must have run first.
const std::string& manual() {
    static const std::string text = slurp(fs::path(SCOOPALO_PACKAGING_OUT) / "scoopalo.6");
    return text;
}
const std::string& readme() {
    static const std::string text = slurp(fs::path(SCOOPALO_SOURCE_DIR) / "README.md");
    return text;
}

// One section of the manual page (from `.SH NAME` to the next `.SH`), its lines as roff wrote them.
std::vector<std::string> manualSection(const std::string& name) {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : lines(manual())) {
        if (line.rfind(".SH", 0) == 0) {
            // Cuts the macro, then spaces and quotes at both ends, so `.SH "EXIT STATUS"` and an
            // unquoted one-word heading both compare equal to the bare name.
            std::string title = line.substr(3);
            title.erase(0, title.find_first_not_of(" \""));
            title.erase(title.find_last_not_of(" \"") + 1);
            inside = title == name;
            continue;
        }
        if (inside) out.push_back(line);
    }
    // Reports a renamed or missing section by name, where the caller would otherwise just work on
    // an empty list.
    EXPECT_FALSE(out.empty()) << "the manual page has no section " << name;
    return out;
}

// Roff text as a reader sees it: no font changes, no quotes, "\-" as "-", the macro name dropped.
std::string plain(std::string line) {
    // The order matters: `.BI "\-\-script " FILE` loses its macro, then its escapes become
    // `--script`, and removing the quotes leaves two spaces before FILE. Only then are runs of
    // blanks squeezed, which gives `--script FILE`, the spelling that --help is compared by.
    line = std::regex_replace(line, std::regex(R"(^\.(B|BI|BR|I|IR|RB|RI)\s+)"), "");
    line = std::regex_replace(line, std::regex(R"(\\f[BIPR])"), "");
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    line = std::regex_replace(line, std::regex("\""), "");
    line = std::regex_replace(line, std::regex(R"(\s+)"), " ");
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The headings of a manual section's tagged paragraphs: the line after each .TP or .TQ.
std::vector<std::string> manualTags(const std::string& section) {
    std::vector<std::string> tags;
    const std::vector<std::string> body = manualSection(section);
    // The bound i + 1 leaves out a tag macro on the last line, which has no heading after it, and
    // also holds for an empty section.
    for (size_t i = 0; i + 1 < body.size(); ++i)
        if (body[i] == ".TP" || body[i] == ".TQ") tags.push_back(plain(body[i + 1]));
    return tags;
}

// Each option with its argument's name ("--script FILE", "--headless").
Strings helpOptions() {
    Strings out;
    // Wants exactly two spaces of indent, then the option, an optional argument in capitals and a
    // further blank. Indented continuation lines that merely mention an option are thus passed
    // over.
    const std::regex option(R"(^  (--[a-z-]+)( [A-Z]+)?\s)");
    for (const std::string& line : lines(host::usage())) {
        std::smatch m;
        if (std::regex_search(line, m, option)) out.insert(m[1].str() + m[2].str());
    }
    return out;
}

Strings manualOptions() {
    Strings out;
    for (const std::string& tag : manualTags("OPTIONS")) out.insert(tag);
    return out;
}

Strings readmeOptions() {
    Strings out;
    // Takes only table rows whose first cell is one option in backticks; the argument stays inside
    // the first group, so the result has the same form as the help's.
    const std::regex row(R"(^\| `(--[a-z-]+( [A-Z]+)?)` \|)");
    for (const std::string& line : lines(readme())) {
        std::smatch m;
        if (std::regex_search(line, m, row)) out.insert(m[1].str());
    }
    return out;
}

// The option names of a synopsis: every "--name" in it.
Strings optionNames(const std::string& text) {
    Strings out;
    // Requires a letter after the two dashes, so a plain rule of dashes is no option.
    // `[--headless] [--script FILE]` gives `--headless` and `--script`.
    const std::regex name(R"(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

Strings withoutArguments(const Strings& options) {
    Strings out;
    // An option without an argument has no space; find then returns npos and substr keeps the
    // whole name.
    for (const std::string& o : options) out.insert(o.substr(0, o.find(' ')));
    return out;
}

TEST(ManualPage, OptionsAreThoseOfHelpAndTheReadme) {
    const Strings help = helpOptions();
    // Guards against a changed help layout: if the pattern found nothing, the comparisons below
    // could agree on empty sets.
    ASSERT_GE(help.size(), 8u) << host::usage();
    EXPECT_EQ(manualOptions(), help) << "the manual's OPTIONS against --help";
    EXPECT_EQ(readmeOptions(), help) << "the README's option table against --help";

    std::string synopsis;
    // The added space keeps an option at the end of one line from running into the text of the
    // next.
    for (const std::string& line : manualSection("SYNOPSIS")) synopsis += plain(line) + " ";
    EXPECT_EQ(optionNames(synopsis), withoutArguments(help)) << "the manual's SYNOPSIS: " << synopsis;
    // The README's synopsis is found by this literal opening and read up to the closing code
    // fence, so a new first option there has to be changed here as well.
    const size_t synopsisAt = readme().find("scoopalo [--headless]");
    const std::string readmeSynopsis = readme().substr(synopsisAt, readme().find("```", synopsisAt) - synopsisAt);
    EXPECT_EQ(optionNames(readmeSynopsis), withoutArguments(help)) << "the README's synopsis";
}

// Every assist option's name and values, as --assist takes them, in --help, the manual and the README,
// and no name there that the game does not take.
TEST(ManualPage, AssistNamesAreThoseTheGameTakes) {
    std::string manualText;
    for (const std::string& line : manualSection("OPTIONS")) manualText += plain(line) + "\n";
    // The README's table under its "| NAME of `--assist` |" heading, up to the first line that is not a row.
    const std::regex readmeRow(R"(^\| `([a-z][a-z-]*)[=`\[])");
    Strings readmeNames;
    bool inTable = false;
    for (const std::string& line : lines(readme())) {
        if (line.rfind("| NAME of `--assist` |", 0) == 0) inTable = true;
        if (inTable && line.rfind("|", 0) != 0) break;
        std::smatch m;
        if (inTable && std::regex_search(line, m, readmeRow)) readmeNames.insert(m[1].str());
    }
    Strings known;
    // The game's own option table leads: each entry is tried in the parser, looked up in the help
    // and manual, and collected for comparison with the README.
    for (const assist::OptionInfo& o : assist::OPTIONS) {
        known.insert(o.name);
        std::vector<std::string> forms;
        if (o.option == assist::Option::GameSpeed) {
            for (int speed : assist::GAME_SPEEDS) forms.push_back(std::string(o.name) + "=" + std::to_string(speed));
        } else {
            // A switch may also be given by its bare name, without `=on`; the speed option is
            // tried only with a number.
            forms = {std::string(o.name) + "=on", std::string(o.name) + "=off", o.name};
        }
        for (const std::string& form : forms) {
            assist::Option option{};
            int value = -1;
            std::string error;
            EXPECT_TRUE(assist::parseSetting(form, option, value, error)) << form << ": " << error;
            EXPECT_EQ(option, o.option) << form;
        }
        // The list of speeds is written out here, not built from GAME_SPEEDS, so a change to the
        // speeds must be made in this text too. The manual is only asked for the `=55` form.
        const std::string shown = o.option == assist::Option::GameSpeed ? std::string(o.name) + "=100|85|70|55"
                                                                        : std::string(o.name) + "[=on|off]";
        EXPECT_NE(host::usage().find(shown), std::string::npos) << "--help lacks " << shown;
        EXPECT_NE(manualText.find(o.option == assist::Option::GameSpeed ? std::string(o.name) + "=55" : shown),
                  std::string::npos)
            << "the manual lacks " << shown;
    }
    // Comparing whole sets catches both an option the README forgets and one it names though the
    // game has none.
    EXPECT_EQ(readmeNames, known) << "the README's table of assist names";
    assist::Option option{};
    int value = 0;
    std::string error;
    // Settings the parser must refuse, among them a speed without a number and one with 60, and a
    // value that is neither on nor off.
    for (const char* wrong : {"speed", "speed=60", "tap-to-place=yes", "easy-mode", ""})
        EXPECT_FALSE(assist::parseSetting(wrong, option, value, error)) << wrong;
}

// A script command's forms as documented: "drag X1 Y1 X2 Y2 [N]", "key back", "key N".
Strings manualCommandForms() {
    Strings out;
    for (const std::string& tag : manualTags("AUTOMATION SCRIPTS")) {
        std::string rest = tag;
        // One tag may hold several forms: `key back, key N` is split at the comma and space into
        // two, and the last piece is added after the loop.
        for (size_t comma; (comma = rest.find(", ")) != std::string::npos; rest = rest.substr(comma + 2))
            out.insert(rest.substr(0, comma));
        out.insert(rest);
    }
    return out;
}

// The first cell of a Markdown table row, where "\\|" is a bar inside the cell.
std::string firstCell(const std::string& row) {
    // Starts behind the row's leading bar and steps over bars escaped by a backslash. A row with
    // no closing bar gives an empty cell.
    size_t end = 1;
    while ((end = row.find('|', end)) != std::string::npos && row[end - 1] == '\\') ++end;
    return end == std::string::npos ? std::string() : row.substr(1, end - 1);
}

Strings readmeCommandForms() {
    Strings out;
    const std::regex form("`([^`]+)`");
    bool inTable = false;
    for (const std::string& line : lines(readme())) {
        if (line.rfind("| Command |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.rfind("|", 0) != 0) break;
        // Only the first cell is searched, since a description further along the row may quote
        // other words in backticks. It is held in a variable because the match iterator points
        // into it.
        const std::string cell = firstCell(line);
        for (auto it = std::sregex_iterator(cell.begin(), cell.end(), form); it != std::sregex_iterator(); ++it)
            out.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\\|)"), "|"));
    }
    return out;
}

// Lines the script reader gets for a documented form: each placeholder a sample value, each choice taken.
std::vector<std::string> sampleLines(const std::string& form) {
    // A placeholder is replaced only when it is the whole word, so a new placeholder in the
    // documents needs an entry here or the reader gets its bare name.
    static const std::map<std::string, std::string> samples = {
        {"X", "10"},  {"Y", "20"}, {"X1", "10"}, {"Y1", "20"},        {"X2", "30"},     {"Y2", "40"},
        {"S", "0.5"}, {"N", "3"},  {"T", "100"}, {"FILE", "out.txt"}, {"TEXT", "hello"}};
    // Begins with a single empty line, and each word multiplies the list by its number of choices.
    // `drag X1 Y1 X2 Y2 [N]` ends as `drag 10 20 30 40` and `drag 10 20 30 40 3`.
    std::vector<std::string> variants{""};
    std::istringstream words(form);
    for (std::string word; words >> word;) {
        std::vector<std::string> choices;
        if (word.front() == '[' && word.back() == ']') {
            // The text in brackets must be one word and is not split at bars, unlike an
            // unbracketed word.
            choices = {"", word.substr(1, word.size() - 2)}; // an optional argument, left out or given
        } else {
            std::istringstream alternatives(word);
            for (std::string a; std::getline(alternatives, a, '|');) choices.push_back(a);
        }
        std::vector<std::string> next;
        for (const std::string& v : variants)
            for (const std::string& c : choices) {
                auto sample = samples.find(c);
                const std::string value = sample != samples.end() ? sample->second : c;
                // An omitted optional argument leaves the line as it was, without a trailing
                // space.
                next.push_back(value.empty() ? v : v + (v.empty() ? "" : " ") + value);
            }
        variants = next;
    }
    return variants;
}

TEST(ManualPage, ScriptCommandsAreThoseOfTheReadmeAndTheScriptReader) {
    const Strings forms = manualCommandForms();
    EXPECT_EQ(forms, readmeCommandForms()) << "the manual's AUTOMATION SCRIPTS against the README's command table";
    // Collects the distinct operations reached. The final count compares them with Quit's number
    // plus one, which covers every operation only while Quit stays last and the numbering runs
    // from 0 without gaps.
    std::set<host::ScriptCommand::Op> ops;
    for (const std::string& form : forms)
        for (const std::string& line : sampleLines(form)) {
            std::optional<host::ScriptCommand> command;
            std::string error;
            EXPECT_TRUE(host::parseScriptLine(line, command, error)) << "documented '" << form << "': " << error;
            if (command) ops.insert(command->op);
        }
    // every command the reader knows is documented: the samples reach each of its operations
    EXPECT_EQ(ops.size(), static_cast<size_t>(host::ScriptCommand::Op::Quit) + 1);
}

// The exit statuses a text names: "0 fine, 1 a failure ... 2 a bad command line".
Strings statusesIn(const std::string& text) {
    Strings out;
    // A digit counts only after a separator and before one of these words, so other numbers in the
    // prose are left out. A status whose description opens with a different word needs that word
    // added here.
    const std::regex status(R"((^|[ ,(\n])([0-9]) (fine|when|for|a|the)\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), status); it != std::sregex_iterator(); ++it)
        out.insert((*it)[2].str());
    return out;
}

TEST(ManualPage, ExitStatusesAreThoseOfHelpAndTheReadme) {
    const std::string help = host::usage();
    // Searching starts at the heading, because earlier help text could hold a digit followed by
    // one of the same words.
    const Strings fromHelp = statusesIn(help.substr(help.find("Exit status:")));
    EXPECT_EQ(fromHelp, (Strings{"0", "1", "2"})) << help;
    Strings fromManual;
    for (const std::string& tag : manualTags("EXIT STATUS")) fromManual.insert(tag);
    EXPECT_EQ(fromManual, fromHelp);
    const size_t at = readme().find("Exit status:");
    ASSERT_NE(at, std::string::npos);
    // Reads just the paragraph, up to the next blank line; the ASSERT above keeps substr from
    // starting at npos.
    EXPECT_EQ(statusesIn(readme().substr(at, readme().find("\n\n", at) - at)), fromHelp);
}

TEST(ManualPage, KeysOfHelpAreAmongItsControlsAndTheReadmes) {
    const std::string help = host::usage();
    // Any capitalised word of two or more characters before "is" or "toggles" counts as a key. A
    // help sentence starting "This is" would be caught too and fail the exact comparison below, so
    // the wording of the help is bound by it.
    const std::regex key(R"(([A-Z][A-Za-z0-9]+) (is|toggles) )");
    Strings keys;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), key); it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1].str());
    ASSERT_EQ(keys, (Strings{"Escape", "F11"})) << help;
    Strings controls;
    for (const std::string& tag : manualTags("CONTROLS")) controls.insert(tag);
    for (const std::string& k : keys) {
        EXPECT_TRUE(controls.count(k)) << k << " is no control in the manual page";
        EXPECT_NE(readme().find("| " + k), std::string::npos) << k << " is not in the README's controls";
    }
}

// Sets an environment variable for one test, and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because a later setenv may invalidate the pointer
        // from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, which lets a test run as if it had never been set.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    // Empty optional means the variable was not set, which differs from being set to an empty
    // string; the destructor unsets it in the first case.
    std::optional<std::string> old_;
};

TEST(ManualPage, SaveFolderIsTheOneTheGameUses) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path home = fs::temp_directory_path() / ("scoopalo-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    std::string folder, xdgFolder, error;
    {
        // XDG_DATA_HOME is removed so that the folder has to come from HOME. Leaving the block
        // restores both variables before the second lookup.
        ScopedEnv h("HOME", home.c_str()), x("XDG_DATA_HOME", nullptr);
        folder = host::resolveDataFolder("", error);
    }
    {
        ScopedEnv x("XDG_DATA_HOME", (home / "xdg").c_str());
        xdgFolder = host::resolveDataFolder("", error);
    }
    // Cleans up before the first ASSERT, so a failure does not leave the folder behind.
    fs::remove_all(home);
    ASSERT_EQ(folder.rfind(home.string(), 0), 0u) << folder << ": " << error;
    // Swaps the temporary home for `~`: a folder of HOME plus `/x/` becomes `~/x/scoopalo.db`. The
    // file name is appended directly, so the folder must end in a slash.
    const std::string saves = "~" + folder.substr(home.string().size()) + "scoopalo.db";
    const std::string xdgSaves = "$XDG_DATA_HOME" + xdgFolder.substr((home / "xdg").string().size());
    std::string files;
    for (const std::string& line : manualSection("FILES")) files += plain(line) + "\n";
    EXPECT_NE(files.find(saves), std::string::npos) << saves << " is not in the manual's FILES:\n" << files;
    EXPECT_NE(files.find(xdgSaves), std::string::npos) << xdgSaves << " is not in the manual's FILES:\n" << files;
    // Cuts the file name off again but keeps the last slash, as `~/x/`, because the README names
    // the folder in that form.
    const std::string readmeFolder = saves.substr(0, saves.rfind('/') + 1);
    EXPECT_NE(readme().find("`" + readmeFolder + "`"), std::string::npos) << readmeFolder << " is not in the README";
}

TEST(ManualPage, NamesTheReleasedVersion) {
    std::string head;
    for (const std::string& line : lines(manual()))
        if (line.rfind(".TH ", 0) == 0) head = line;
    // The quotes are part of the search, so version 1.2 would not be accepted where the page says
    // 1.20. SCOOPALO_VERSION must be a string literal to join the text on either side.
    EXPECT_NE(head.find("\"Scoopalo " SCOOPALO_VERSION "\""), std::string::npos) << head;
}

// The value of `key=` in a desktop entry's main group.
std::string desktopValue(const std::string& entry, const std::string& key) {
    // The first line that starts with the key and `=` wins, so the main group has to come first; a
    // translated key such as `Name[de]=` does not match. A missing key gives an empty string.
    for (const std::string& line : lines(entry))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

TEST(MenuEntry, IconAppStreamAndScreenshotsNameOneAnother) {
    const fs::path packaging = fs::path(SCOOPALO_SOURCE_DIR) / "packaging";
    const std::string entry = slurp(packaging / "org.scoopalo.Scoopalo.desktop");
    const std::string metainfo = slurp(fs::path(SCOOPALO_PACKAGING_OUT) / "org.scoopalo.Scoopalo.metainfo.xml");
    EXPECT_EQ(desktopValue(entry, "Exec"), "scoopalo") << "the menu starts the installed program";
    EXPECT_EQ(desktopValue(entry, "Icon"), "scoopalo") << "the icon is installed as hicolor/*/apps/scoopalo.png";
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">org.scoopalo.Scoopalo.desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" SCOOPALO_VERSION "\""), std::string::npos);
    // every screenshot AppStream shows is a picture the screenshot script takes
    const std::string script = slurp(packaging / "first-level.txt");
    // Captures the file name after the last slash of the image's address; names use only
    // lower-case letters, digits and hyphens.
    const std::regex image(R"(<image[^>]*>[^<]*/([a-z0-9-]+\.png)</image>)");
    int screenshots = 0;
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), image); it != std::sregex_iterator(); ++it) {
        ++screenshots;
        // The newline before `shot` demands a command at the start of a line, so a picture named
        // only in a comment does not count.
        EXPECT_NE(script.find("\nshot " + (*it)[1].str()), std::string::npos) << (*it)[1] << " is never taken";
    }
    // Without this count, a pattern that matched nothing would let the loop pass unseen.
    EXPECT_GE(screenshots, 1);
}

} // namespace
