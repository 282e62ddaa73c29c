// "Data.out" read back: the labels of its header lines and the rows of
// numbers under them, for the tests that fly the simulator as a program and
// check what it wrote.
//
// Usage:
//
//     const data_out::table t = data_out::read(dir + "/Data.out");
//     const int c = t.column("_elev,yoke1");  // -1 when no column has it
//     for (const std::vector<double>& row : t.rows) use(row[size_t(c)]);
#ifndef DATA_OUT_H
#define DATA_OUT_H

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "testkit.h"

namespace data_out {

struct table {
    std::vector<std::string> labels;
    std::vector<std::vector<double>> rows;  // each as long as labels

    int column(const std::string& label) const
    {
        for (size_t k = 0; k < labels.size(); ++k)
            if (labels[k] == label) return int(k);
        return -1;
    }
};

// The fields of a line: the text between " | " marks, trimmed.
inline std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '|');) {
        const size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
        if (a != std::string::npos) out.push_back(f.substr(a, b - a + 1));
    }
    return out;
}

// The file's rows under its last header line: a line whose first field is
// not a number is a header; a row of another length than the header is
// left out.
inline table read(const std::string& path)
{
    table t;
    std::stringstream in(testkit::get_file(path));
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = fields(line);
        if (f.empty()) continue;
        char* end = nullptr;
        std::strtod(f[0].c_str(), &end);
        if (end == f[0].c_str() || *end) {
            t.labels = f;
            continue;
        }
        if (t.labels.empty() || f.size() != t.labels.size()) continue;
        std::vector<double> row;
        for (const std::string& v : f) row.push_back(std::strtod(v.c_str(), nullptr));
        t.rows.push_back(row);
    }
    return t;
}

}  // namespace data_out

#endif
