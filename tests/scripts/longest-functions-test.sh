#!/usr/bin/env bash
# The function measure on a sample that holds what fools a plain brace count: braces in comments, strings, a raw
# string and a character literal, digit separators, a constructor's brace-initialized members, a brace
# initializer and a lambda at namespace scope (no functions), an #if whose branches each open a brace, an enum,
# an operator, a template, a function in an extern "C" block and a test. Every function must be found, named and
# measured from its signature to its closing brace.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/sample.cpp" <<'EOF'
// { a brace in a comment
#include <string>
#define OPEN {

namespace outer {

enum class Kind : int { A, B };
const int table[] = {1, 2, 3};
const auto shout = [](int x) {
    return x * 2;
};

int Plain(int x) {
    return x + 1;
}

class Holder {
public:
    Holder(int a) : a_(a), b_{a + 1}, text_{"}"} {
        a_ += 1;
    }
    int Get() const { return a_; }
    bool operator==(const Holder& other) const {
        return a_ == other.a_;
    }

private:
    int a_;
    int b_;
    std::string text_;
};

template <typename T>
T Twice(T value) {
    /* } */
    const char* raw = R"x(}}})x";
    const char brace = '{';
    const long long big = 1'000'000;
    (void)raw;
    (void)brace;
    return value + value + static_cast<T>(big);
}

int Branches(bool windowed) {
#ifdef WINDOWED
    if (windowed) {
#else
    if (!windowed) {
#endif
        return 1;
    }
#if 1
    int a = 1;
#else
    int a = 2;
#endif
    return a;
}

}  // namespace outer

extern "C" {
int Exported(void) { return 0; }
}
TEST(Sample, IsMeasured) {
    EXPECT_EQ(Plain(1), 2);
}
EOF
expected="lines  code  function  (file:line)
   15     9  Branches  ($work/sample.cpp:44)
   10     9  Twice  ($work/sample.cpp:33)
    3     3  Plain  ($work/sample.cpp:13)
    3     3  Holder::Holder  ($work/sample.cpp:19)
    3     3  Holder::operator==  ($work/sample.cpp:23)
    3     3  Sample.IsMeasured  ($work/sample.cpp:65)
    1     1  Holder::Get  ($work/sample.cpp:22)
    1     1  Exported  ($work/sample.cpp:63)"
actual="$(python3 "$repo/scripts/longest-functions.py" --top 100 "$work/sample.cpp")"
if [[ "$actual" != "$expected" ]]; then
  echo "the measure read the sample wrongly; expected:"; echo "$expected"; echo "got:"; echo "$actual"; exit 1
fi
over="$(python3 "$repo/scripts/longest-functions.py" --over 9 "$work/sample.cpp" | tail -n +2 | wc -l)"
if [[ "$over" != 2 ]]; then
  echo "--over 9 listed $over functions of the sample, not the two longer than 9 lines"; exit 1
fi
echo "every function of the sample is found, named and measured"
