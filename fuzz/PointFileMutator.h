// A structure-aware mutator for the fuzz targets that load a point file (load,
// sort, export). The input stays a point file: most mutations work on whole
// lines and on names built from the naming grammar (angle stakes, straight-
// line stakes, detail and orientation points, every feature letter with its
// point numbers, widths, heights, sub-type codes and house kinds, duplicates),
// so the fuzzer spends its time in the load sequence, the sorts and the export
// rather than in lines the reader refuses. A share of the mutations is still
// left to libFuzzer's byte-level mutator.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace pointfuzz {

using CLines = std::vector<std::string>;

inline CLines SplitLines(const uint8_t* pData, size_t nSize)
{
    CLines lines;
    std::string line;
    for (size_t i = 0; i < nSize; ++i) {
        if (pData[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += char(pData[i]);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Writes the lines back (each followed by LF) as far as they fit.
inline size_t JoinLines(const CLines& lines, uint8_t* pData, size_t nMaxSize)
{
    size_t n = 0;
    for (const std::string& line : lines) {
        if (n + line.size() + 1 > nMaxSize)
            break;
        std::memcpy(pData + n, line.data(), line.size());
        n += line.size();
        pData[n++] = '\n';
    }
    return n;
}

// The name of a line: what follows its third comma (empty when it has none).
inline size_t NameStart(const std::string& line)
{
    size_t p = 0;
    for (int k = 0; k < 3; ++k) {
        p = line.find(',', p);
        if (p == std::string::npos)
            return line.size();
        ++p;
    }
    return p;
}

inline std::string NameOf(const std::string& line)
{
    std::string s = line.substr(NameStart(line));
    if (!s.empty() && s.back() == '\r')
        s.pop_back();
    return s;
}

class CMutator
{
public:
    explicit CMutator(unsigned nSeed)
        : m_rng(nSeed)
    {
    }

    int Pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    bool OneIn(int n) { return Pick(1, n) == 1; }

    // Mutates the lines; false when the mutation should be left to the
    // byte-level mutator.
    bool Mutate(CLines& lines)
    {
        CollectStakes(lines);
        if (lines.empty() || OneIn(40)) {
            lines = FreshLine();
            return true;
        }
        const size_t i = size_t(Pick(0, int(lines.size()) - 1));
        switch (Pick(0, 11)) {
        case 0:
        case 1: // a new point
            lines.insert(lines.begin() + Pick(0, int(lines.size())), PointLine(NearCoordinates(lines, i), Name()));
            return true;
        case 2:
        case 3: // another name for a point
            lines[i] = lines[i].substr(0, NameStart(lines[i])) + Name();
            return true;
        case 4: // a duplicate, next to it or elsewhere
            lines.insert(lines.begin() + (OneIn(2) ? int(i) + 1 : Pick(0, int(lines.size()))), lines[i]);
            return true;
        case 5: { // fewer lines
            const size_t n = std::min(lines.size() - i, size_t(OneIn(4) ? Pick(1, 20) : 1));
            lines.erase(lines.begin() + i, lines.begin() + i + n);
            return true;
        }
        case 6: // a line moved
        {
            std::string line = lines[i];
            lines.erase(lines.begin() + i);
            lines.insert(lines.begin() + Pick(0, int(lines.size())), line);
            return true;
        }
        case 7: // other coordinates, the name kept
            lines[i] = PointLine(OneIn(3) ? SpecialCoordinates() : NearCoordinates(lines, size_t(Pick(0, int(lines.size()) - 1))),
                                 NameOf(lines[i]));
            return true;
        case 8: // an orientation point for a feature of the file
            return AddOrientationPoint(lines, i);
        case 9: // a whole feature (every point of a house, a road, a pond ...)
            AddFeature(lines, i);
            return true;
        case 10: // a field of a name changed in place
            lines[i] = lines[i].substr(0, NameStart(lines[i])) + Tweak(NameOf(lines[i]));
            return true;
        default: // CR LF line ends, or a name in Chinese characters
            if (OneIn(2)) {
                for (std::string& line : lines)
                    if (line.empty() || line.back() != '\r')
                        line += '\r';
            } else {
                lines[i] += OneIn(2) ? "\xE6\x88\xBF" : "\xB7\xBF"; // 房 in UTF-8 or GB18030
            }
            return true;
        }
    }

    CLines FreshLine()
    {
        CLines lines;
        const int nStakes = Pick(2, 6);
        double x = 1000, y = 2000;
        for (int s = 0; s < nStakes; ++s) {
            const std::string strStake = "J" + std::to_string(s + 1);
            m_arrStakes.push_back(strStake);
            lines.push_back(PointLine(Coordinates(x, y, 50), strStake));
            const int nPoints = s + 1 < nStakes ? Pick(0, 6) : 0;
            for (int k = 0; k < nPoints; ++k) {
                m_strStake = strStake;
                m_strNext = "J" + std::to_string(s + 2);
                lines.push_back(PointLine(Coordinates(x + Pick(1, 99), y + Pick(-30, 30), 50), FeatureName()));
            }
            x += Pick(50, 400);
            y += Pick(-100, 100);
        }
        return lines;
    }

private:
    void CollectStakes(const CLines& lines)
    {
        m_arrStakes.clear();
        for (const std::string& line : lines) {
            const std::string name = NameOf(line);
            if (!name.empty() && name.size() <= 4)
                m_arrStakes.push_back(name);
        }
    }

    std::string Stake()
    {
        if (!m_arrStakes.empty() && !OneIn(5))
            return m_arrStakes[size_t(Pick(0, int(m_arrStakes.size()) - 1))];
        static const char* const arrStakes[] = {"J1", "J2", "J12", "A001", "Z1", "j1", " J2 ", "J", "J123", "ZZ"};
        return arrStakes[Pick(0, 9)];
    }

    std::string Number()
    {
        static const char* const arrNumbers[] = {"001", "002", "005", "010", "1", "12", "999", "0", "00a", "ZZ1"};
        return arrNumbers[OneIn(5) ? Pick(4, 9) : Pick(0, 3)];
    }

    std::string Int()
    {
        static const char* const arrInts[] = {"0", "1", "2", "3", "5", "10", "-3", "", "99999999999", "2147483648"};
        return arrInts[OneIn(6) ? Pick(6, 9) : Pick(0, 5)];
    }

    std::string Name()
    {
        m_strStake = Stake();
        m_strNext = Stake();
        switch (Pick(0, 5)) {
        case 0: return Stake();
        case 1: return m_strStake + "_" + m_strNext + "-" + Number();  // detail point
        case 2: return m_strStake + "-" + Number();                     // detail point
        case 3: return m_strStake + "-z" + Number();                    // straight-line stake
        default: return FeatureName();
        }
    }

    // A point of a feature: the stake, its number, the letter and what the
    // letter takes.
    std::string FeatureName(const std::string& strNumber = std::string(), char chLetter = 0,
                            const std::string& strPoint = std::string())
    {
        static const char arrLetters[] = "vglkhprtamfx";
        if (!chLetter)
            chLetter = arrLetters[Pick(0, 11)];
        std::string s = m_strStake + "-" + (strNumber.empty() ? Number() : strNumber) + chLetter;
        const std::string strPt = strPoint.empty() ? Int() : strPoint;
        switch (chLetter) {
        case 'v': {
            static const char* const arrCodes[] = {"38", "20", "11", "50", "66", "89", "99", "1"};
            s += arrCodes[Pick(0, 7)];
            if (!OneIn(3))
                s += "h" + Int();
            break;
        }
        case 'f':
            s += strPt;
            if (!OneIn(4))
                s += "w" + Int();
            if (!OneIn(4))
                s += "h" + Int();
            if (!OneIn(4)) {
                static const char* const arrKinds[] = {"0", "1", "50", "51", "2", "-1", ""};
                s += std::string("t") + arrKinds[Pick(0, 6)];
            }
            break;
        case 'l':
            s += OneIn(3) ? "w" + Int() : strPt;
            break;
        default:
            s += strPt;
            break;
        }
        return s;
    }

    std::string Tweak(std::string name)
    {
        if (name.empty())
            return Name();
        const size_t p = size_t(Pick(0, int(name.size()) - 1));
        static const char arrChars[] = "-_zvglkhprtamfwh0159 ";
        switch (Pick(0, 3)) {
        case 0: name[p] = arrChars[Pick(0, int(sizeof arrChars) - 2)]; break;
        case 1: name.insert(p, 1, arrChars[Pick(0, int(sizeof arrChars) - 2)]); break;
        case 2: name.erase(p, 1); break;
        default: name += Int(); break;
        }
        return name;
    }

    bool AddOrientationPoint(CLines& lines, size_t i)
    {
        // "J1-005f1..." gets "J1_J2-005" (or "J1-005"), which matches its feature.
        for (size_t k = 0; k < lines.size(); ++k) {
            const std::string name = NameOf(lines[(i + k) % lines.size()]);
            const size_t p = name.find('-');
            if (p == std::string::npos || name.size() < p + 5)
                continue;
            const std::string strStake = name.substr(0, p);
            const std::string strPoint = strStake + (OneIn(2) ? "_" + Stake() : std::string()) + "-"
                + name.substr(p + 1, 3);
            lines.insert(lines.begin() + Pick(0, int(lines.size())),
                         PointLine(NearCoordinates(lines, (i + k) % lines.size()), strPoint));
            return true;
        }
        return false;
    }

    void AddFeature(CLines& lines, size_t i)
    {
        static const char arrLetters[] = "fgltarkhp";
        const char chLetter = arrLetters[Pick(0, 8)];
        m_strStake = Stake();
        const std::string strNumber = Number();
        const int nPoints = Pick(1, 5);
        size_t nAt = i;
        for (int k = 1; k <= nPoints; ++k) {
            const std::string strPoint = OneIn(6) ? Int() : std::to_string(k);
            lines.insert(lines.begin() + int(std::min(nAt, lines.size())),
                         PointLine(NearCoordinates(lines, std::min(i, lines.size() - 1)),
                                   FeatureName(strNumber, chLetter, strPoint)));
            nAt += OneIn(4) ? size_t(Pick(2, 5)) : 1;
        }
    }

    std::string Coordinates(double x, double y, double h)
    {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f,", x, y, h);
        return buf;
    }

    // Coordinates near those of line i (or any when it has none).
    std::string NearCoordinates(const CLines& lines, size_t i)
    {
        double x = 1000, y = 2000, h = 50;
        if (i < lines.size())
            std::sscanf(lines[i].c_str(), "%lf,%lf,%lf", &x, &y, &h);
        if (!(std::abs(x) <= 1e12 && std::abs(y) <= 1e12 && std::abs(h) <= 1e12))
            x = y = h = 0;
        if (OneIn(5))
            return Coordinates(x, y, h); // the same place
        return Coordinates(x + Pick(-200, 200) / 4.0, y + Pick(-200, 200) / 4.0, h + Pick(-10, 10));
    }

    std::string SpecialCoordinates()
    {
        static const char* const arrValues[] = {"0", "-0", "1e12", "-1e12", "999999999999.999", "1e-300",
                                                " 5 ", "+7", "3400000.0005", "0.0004"};
        std::string s;
        for (int k = 0; k < 3; ++k)
            s += std::string(arrValues[Pick(0, 9)]) + ",";
        return s;
    }

    static std::string PointLine(const std::string& strCoordinates, const std::string& strName)
    {
        return strCoordinates + strName;
    }

    std::mt19937 m_rng;
    std::vector<std::string> m_arrStakes;
    std::string m_strStake;
    std::string m_strNext;
};

} // namespace pointfuzz

extern "C" size_t LLVMFuzzerMutate(uint8_t* pData, size_t nSize, size_t nMaxSize);

// libFuzzer's hooks, for the targets built with libFuzzer.
inline size_t MutatePointFile(uint8_t* pData, size_t nSize, size_t nMaxSize, unsigned nSeed)
{
    pointfuzz::CMutator mutator(nSeed);
    if (mutator.OneIn(5))
        return LLVMFuzzerMutate(pData, nSize, nMaxSize);
    pointfuzz::CLines lines = pointfuzz::SplitLines(pData, nSize);
    const int nSteps = mutator.OneIn(3) ? mutator.Pick(2, 6) : 1;
    for (int k = 0; k < nSteps; ++k)
        if (!mutator.Mutate(lines))
            return LLVMFuzzerMutate(pData, nSize, nMaxSize);
    const size_t n = pointfuzz::JoinLines(lines, pData, nMaxSize);
    return n > 0 ? n : LLVMFuzzerMutate(pData, nSize, nMaxSize);
}

// Splices two point files at line boundaries.
inline size_t CrossOverPointFiles(const uint8_t* pData1, size_t nSize1, const uint8_t* pData2, size_t nSize2,
                                  uint8_t* pOut, size_t nMaxOutSize, unsigned nSeed)
{
    pointfuzz::CMutator mutator(nSeed);
    const pointfuzz::CLines a = pointfuzz::SplitLines(pData1, nSize1);
    const pointfuzz::CLines b = pointfuzz::SplitLines(pData2, nSize2);
    pointfuzz::CLines lines(a.begin(), a.begin() + mutator.Pick(0, int(a.size())));
    const int nFrom = mutator.Pick(0, int(b.size()));
    lines.insert(lines.end(), b.begin() + nFrom, b.end());
    return pointfuzz::JoinLines(lines, pOut, nMaxOutSize);
}
