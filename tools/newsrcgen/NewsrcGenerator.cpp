#include "tools/newsrcgen/NewsrcGenerator.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {
// splitmix64: small, fast and the same on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    size_t Below(size_t n) { return static_cast<size_t>(Uniform() * static_cast<double>(n)); }

private:
    uint64_t m_state;
};

struct Folder {
    std::string name;
    std::vector<int> children;  // indexes into the folder table
    std::vector<int> customers; // one entry per group that went through a child
    bool bGroup = false;
};

// Per depth: the Pitman-Yor strength and discount of a folder's fan-out, and
// the chance that a name ends at that depth. Depth 0 is the top of the tree.
struct DepthShape {
    double strength, discount, stop;
};
const DepthShape s_shapes[] = {
    {30.0, 0.50, 0.006}, {3.0, 0.62, 0.178}, {1.0, 0.45, 0.497},
    {0.6, 0.40, 0.63},   {0.5, 0.35, 0.72},  {0.5, 0.30, 0.70},
};
// The chance that a name ends at a component it has just opened.
const double s_freshStop = 0.9;
// alt's own children, a wider fan-out than any other folder's.
const DepthShape s_altShape = {20.0, 0.62, 0.178};

const DepthShape& ShapeAt(size_t depth) {
    return s_shapes[std::min(depth, std::size(s_shapes) - 1)];
}

const char* const s_wellKnownTops[] = {"comp", "rec", "sci",   "soc",   "talk", "news",
                                       "misc", "de",  "fr",    "uk",    "aus",  "fido7",
                                       "free", "it",  "japan", "clari", "bit",  "gnu"};

// Component lengths as in real lists: mostly 2 to 9 characters.
const int s_lengthWeights[] = {0, 3, 11, 27, 14, 13, 12, 10, 11, 6, 4, 3, 2, 2, 1, 1, 1, 1};

class Generator {
public:
    explicit Generator(uint64_t seed) : m_random(seed) {
        m_folders.push_back(Folder{}); // the top
        m_count.push_back(0);
        for (int w : s_lengthWeights)
            m_nLengthTotal += w;
    }

    std::string Name() {
        // A third of all groups are in alt; the choice holds for retries.
        const bool bAlt = m_random.Uniform() < 0.34;
        for (;;) {
            std::string name;
            int folder = 0;
            bool bFresh = false;
            for (size_t depth = 0;; ++depth) {
                int child;
                if (depth == 0 && bAlt)
                    child = Alt();
                else if (bFresh)
                    child = NewChild(folder, depth);
                else
                    child = Choose(folder, depth, bFresh);
                name += (depth ? "." : "") + m_folders[static_cast<size_t>(child)].name;
                folder = child;
                // A branch opened here rarely goes much deeper.
                double stop = ShapeAt(depth).stop;
                if (bFresh && depth >= 2)
                    stop = std::max(stop, s_freshStop);
                if (m_random.Uniform() < stop)
                    break;
                if (depth >= 40)
                    break;
            }
            if (m_folders[static_cast<size_t>(folder)].bGroup || !m_names.insert(name).second)
                continue; // a name given before: draw again
            m_folders[static_cast<size_t>(folder)].bGroup = true;
            return name;
        }
    }

private:
    int Alt() {
        if (m_nAlt < 0)
            m_nAlt = AddChild(0, "alt");
        // alt takes its share outside the top's own process.
        return m_nAlt;
    }

    // Follows an existing child in proportion to its groups less the
    // discount, or opens a new one.
    int Choose(int folder, size_t depth, bool& bFresh) {
        Folder& f = m_folders[static_cast<size_t>(folder)];
        const DepthShape& shape = folder == m_nAlt ? s_altShape : ShapeAt(depth);
        double nCustomers = static_cast<double>(f.customers.size());
        double nChildren = static_cast<double>(f.children.size());
        double pNew = (shape.strength + shape.discount * nChildren) / (nCustomers + shape.strength);
        if (f.customers.empty() || m_random.Uniform() < pNew) {
            bFresh = true;
            return NewChild(folder, depth);
        }
        // A customer drawn at random picks child i with chance count / total;
        // keeping it with chance (count - discount) / count gives the
        // process's weights.
        int child;
        do {
            child = f.customers[m_random.Below(f.customers.size())];
        } while (m_random.Uniform() * m_count[static_cast<size_t>(child)] < shape.discount);
        f.customers.push_back(child);
        ++m_count[static_cast<size_t>(child)];
        return child;
    }

    int NewChild(int folder, size_t depth) {
        std::string word;
        if (folder == 0 && m_nTop < std::size(s_wellKnownTops))
            word = s_wellKnownTops[m_nTop++];
        else
            word = Word(depth);
        int child = AddChild(folder, word);
        m_folders[static_cast<size_t>(folder)].customers.push_back(child);
        m_count[static_cast<size_t>(child)] = 1;
        return child;
    }

    int AddChild(int folder, const std::string& word) {
        m_folders.push_back(Folder{word, {}, {}, false});
        m_count.push_back(0);
        int child = static_cast<int>(m_folders.size() - 1);
        m_folders[static_cast<size_t>(folder)].children.push_back(child);
        return child;
    }

    std::string Word(size_t depth) {
        static const char s_consonants[] = "bcdfghjklmnprstvwxz";
        static const char s_vowels[] = "aeiouy";
        int pick = static_cast<int>(m_random.Below(static_cast<size_t>(m_nLengthTotal)));
        size_t length = 1;
        while (pick >= s_lengthWeights[length]) {
            pick -= s_lengthWeights[length];
            ++length;
        }
        std::string word;
        bool bVowel = m_random.Uniform() < 0.3;
        while (word.size() < length) {
            double roll = m_random.Uniform();
            if (roll < 0.03 && !word.empty() && word.size() + 1 < length)
                word += '-';
            else if (roll < 0.06)
                word += static_cast<char>('0' + m_random.Below(10));
            else if (bVowel)
                word += s_vowels[m_random.Below(sizeof s_vowels - 1)];
            else
                word += s_consonants[m_random.Below(sizeof s_consonants - 1)];
            bVowel = !bVowel;
        }
        if (depth >= 2 && m_random.Uniform() < 0.01)
            word[0] = static_cast<char>(word[0] >= 'a' && word[0] <= 'z' ? word[0] - 32 : word[0]);
        return word;
    }

    Random m_random;
    std::vector<Folder> m_folders;
    std::vector<double> m_count; // groups that went through each folder
    std::unordered_set<std::string> m_names;
    int m_nAlt = -1;
    size_t m_nTop = 0;
    int m_nLengthTotal = 0;

public:
    Random& Rng() { return m_random; }
};

void AppendTail(std::string& line, Random& random) {
    line += random.Uniform() < 0.15 ? ':' : '!';
    double roll = random.Uniform();
    if (roll < 0.40)
        return; // a bare mark
    if (roll < 0.45) {
        line += ' ';
        return;
    }
    if (roll < 0.47)
        line += " s" + std::to_string(1 + random.Below(5000));
    uint64_t high = 1 + random.Below(200000);
    line += " 1-" + std::to_string(high);
    if (roll > 0.80) {
        for (int n = static_cast<int>(random.Below(12)); n > 0; --n) {
            uint64_t from = high + 2 + random.Below(500);
            high = from + random.Below(40);
            line += "," + std::to_string(from);
            if (high > from)
                line += "-" + std::to_string(high);
        }
    }
}
} // namespace

std::string GenerateNewsrc(size_t nLines, uint64_t nSeed) {
    Generator generator(nSeed);
    std::string text;
    text.reserve(nLines * 40);
    for (size_t i = 0; i < nLines; ++i) {
        std::string line = generator.Name();
        AppendTail(line, generator.Rng());
        text += line;
        text += '\n';
    }
    return text;
}

std::string ShuffleNewsrcLines(const std::string& text, uint64_t nSeed) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.emplace_back(text.data() + start, end - start);
        start = end;
    }
    Random random(nSeed);
    for (size_t i = lines.size(); i > 1; --i)
        std::swap(lines[i - 1], lines[random.Below(i)]);
    std::string out;
    out.reserve(text.size() + 1);
    for (std::string_view line : lines) {
        out += line;
        if (out.back() != '\n')
            out += '\n';
    }
    return out;
}
