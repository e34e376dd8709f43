#!/usr/bin/env python3
"""The longest function definitions in C++ sources, longest first.

    scripts/longest-functions.py [--top N] [--over LINES] [PATH...]      (PATH: files or folders; default src)

Each row is a function's length in lines, from the first line of its signature (a template line included) to its
closing brace, then its code lines (those holding anything besides comments, preprocessor lines and blank
space), its name (a method defined inside its class is named Class::Method, a test Suite.Name) and where it
starts. A lambda counts within the function that holds it, a function of a local class within the function
around it.

It reads the text itself rather than asking a compiler, so it needs nothing built and sees every branch of an
#if: comments, the insides of strings and character literals and preprocessor lines are blanked first, then
braces are counted. A conditional whose branches each leave the braces balanced is read whole; one that opens a
brace in one branch and another in the next (two ways of writing one header) is read by its first branch only.
Measured so, a function spans the same lines as clang's source range of its declaration (-ast-dump), save that
a template's range starts after its template line.
"""
import argparse
import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".hxx", ".inl")
ACCESS = {"public", "private", "protected"}


def blank(text):
    """The text with comments and preprocessor lines turned into spaces, and each string or character literal into
    its quote marks, so no brace inside one is counted; every newline is kept, so lines stay where they were."""
    out = list(text)
    n = len(text)
    i = 0
    line_start = True

    def wipe(start, end, mark=" "):
        for k in range(start, end):
            if out[k] != "\n":
                out[k] = mark

    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if line_start and c == "#":
            # A directive runs to the end of its line, on past each backslash-newline; a comment in it ends with it.
            j = i
            while j < n and text[j] != "\n":
                if text.startswith("/*", j):
                    close = text.find("*/", j + 2)
                    j = n if close < 0 else close + 2
                    continue
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    j += 2
                    continue
                j += 1
            wipe(i, j)
            i = j
            continue
        line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            while j < n and j > 0 and text[j - 1] == "\\":  # a line comment continued by a backslash
                k = text.find("\n", j + 1)
                j = n if k < 0 else k
            wipe(i, j)
            i = j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            wipe(i, j)
            i = j
            continue
        if c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            # A number, digit separators (1'000) and exponents (1e-5) included.
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] in "_.'" or
                             (text[j] in "+-" and text[j - 1] in "eEpP")):
                j += 1
            i = j
            continue
        if c.isalpha() or c == "_":
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            word = text[i:j]
            if j < n and text[j] == '"' and word in ("R", "LR", "uR", "UR", "u8R"):
                paren = text.find("(", j + 1)
                delimiter = text[j + 1:paren]
                close = text.find(")" + delimiter + '"', paren + 1)
                end = n if close < 0 else close + len(delimiter) + 2
                wipe(i, end, '"')
                i = end
                continue
            i = j
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            wipe(i, min(j + 1, n), c)
            i = j + 1
            continue
        i += 1
    return "".join(out)


DIRECTIVE = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b")


def first_branches_where_unbalanced(original, blanked):
    """Blanks the later branches of each #if whose branches do not each leave the braces as they found them."""
    lines = blanked.split("\n")
    source_lines = original.split("\n")
    # Each open conditional: the list of its branches, each a list of line numbers.
    stack = []

    def delta(numbers):
        return sum(lines[k].count("{") - lines[k].count("}") for k in numbers)

    outside = []  # the lines of no conditional
    for number, source in enumerate(source_lines):
        match = DIRECTIVE.match(source)
        word = match.group(1) if match else None
        if word in ("if", "ifdef", "ifndef"):
            stack.append([[]])
        elif word in ("elif", "else") and stack:
            stack[-1].append([])
        elif word == "endif" and stack:
            branches = stack.pop()
            if len(branches) > 1 and any(delta(branch) != 0 for branch in branches):
                for branch in branches[1:]:
                    for k in branch:
                        lines[k] = " " * len(lines[k])
            (stack[-1][-1] if stack else outside).extend(k for branch in branches for k in branch)
        elif stack:
            stack[-1][-1].append(number)
    return "\n".join(lines)


TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|->|[{}()\[\]<>;=:,~]|\S")


def functions(path):
    with open(path, encoding="utf-8", errors="replace") as handle:
        original = handle.read()
    blanked = blank(original)
    text = first_branches_where_unbalanced(original, blanked)
    line_of = []
    line = 1
    for ch in text:
        line_of.append(line)
        if ch == "\n":
            line += 1
    # Every branch's lines are code, the one left out of the brace count included.
    code_lines = [bool(l.strip()) for l in blanked.split("\n")]

    found = []
    # Each open brace in a container or the file: (kind, name), kind "container" or "other".
    scopes = []
    header = []  # the tokens since the last ; { or } in a container, with their offsets
    body = None  # while in a function's body: [its name, its first line, the braces open in it]
    initializer = 0  # the braces open in a member's brace initializer of a constructor's list

    for match in TOKEN.finditer(text):
        token = match.group(0)
        at = match.start()
        if body is not None:
            if token == "{":
                body[2] += 1
            elif token == "}":
                body[2] -= 1
                if body[2] == 0:
                    name, first = body[0], body[1]
                    last = line_of[at]
                    found.append((last - first + 1, sum(code_lines[first - 1:last]), name, path, first))
                    body = None
                    header = []
            continue
        if initializer:
            initializer += {"{": 1, "}": -1}.get(token, 0)
            if not initializer:
                header.append(("}", at))
            continue
        if token == ";":
            header = []
            continue
        if token == "}":
            if scopes:
                scopes.pop()
            header = []
            continue
        if token != "{":
            if token == ":" and len(header) == 1 and header[0][0] in ACCESS:
                header = []
                continue
            header.append((token, at))
            continue
        # An opening brace: a container, a function's body, a constructor's member initializer, or anything else.
        if any(kind != "container" for kind, _ in scopes):
            scopes.append(("other", None))
            header = []
            continue
        words = [t for t, _ in header]
        if in_initializer_list(words) and words[-1] not in (")", "}") and not is_qualifier(words[-1]):
            header.append(("{", at))
            initializer = 1
            continue
        kind, name = classify(words)
        if kind == "function":
            qualifier = next((n for k, n in reversed(scopes) if k == "container" and n), None)
            if qualifier and "::" not in name:
                name = qualifier + "::" + name
            body = [name, line_of[header[0][1]], 1]
        else:
            scopes.append((kind, name))
            header = []
    return found


def is_qualifier(word):
    return word in ("const", "noexcept", "override", "final", "mutable", "volatile", "&", "try")


def in_initializer_list(words):
    """Whether the words are a constructor's signature followed by the start of its member initializer list."""
    parens = 0
    closed = False
    for w in words:
        if w == "(":
            parens += 1
        elif w == ")":
            parens -= 1
            closed = closed or parens == 0
        elif w == ":" and parens == 0 and closed:
            return True
    return False


def classify(words):
    """What an opening brace after these words opens: ("container", its class's name or None), ("function", its
    name) or ("other", None) for an initializer, an enum and the like."""
    if not words or words[0] == "enum":
        return "other", None
    if words[0] in ("namespace", "extern"):
        return "container", None
    level = top_level(words)
    kinds = [i for i, w in enumerate(level) if w in ("class", "struct", "union")]
    if kinds and "(" not in level:
        after = [w for w in level[kinds[-1] + 1:] if re.match(r"[A-Za-z_]\w*$", w) and w != "final"]
        return "container", after[0] if after else None
    if "operator" in words:
        index = words.index("operator")
        end = words.index("(", index + 2) if "(" in words[index + 2:] else index + 2
        return "function", qualified(words, index) + "".join(words[index:end])
    if "(" not in level or "=" in level[:level.index("(")]:
        return "other", None
    # The name before the first top-level parenthesis, with its qualifiers.
    index = positions_at_top(words)[0]
    name = words[index - 1] if index > 0 else "?"
    if index >= 2 and words[index - 2] == "~":
        name = "~" + name
        index -= 1
    if name in ("TEST", "TEST_F", "TEST_P"):
        # A test by its suite and name, as the test runner says it.
        close = words.index(")", index)
        return "function", ".".join(w for w in words[index + 1:close] if w != ",")
    return "function", qualified(words, index - 1) + name


def qualified(words, index):
    prefix = ""
    k = index
    while k >= 2 and words[k - 1] == "::":
        prefix = words[k - 2] + "::" + prefix
        k -= 2
    return prefix


def at_top(words):
    """(position, word) of each word outside parentheses and template brackets, each outermost ( kept as a marker."""
    parens = 0
    angles = 0
    for i, w in enumerate(words):
        if w == "(":
            if parens == 0 and angles == 0:
                yield i, w
            parens += 1
        elif w == ")":
            parens -= 1
        elif parens == 0 and w == "<":
            angles += 1
        elif parens == 0 and w == ">" and angles > 0:
            angles -= 1
        elif parens == 0 and angles == 0:
            yield i, w


def top_level(words):
    """The words outside parentheses and template brackets, with each outermost ( kept as a marker."""
    return [w for _, w in at_top(words)]


def positions_at_top(words):
    """Where each outermost ( stands."""
    return [i for i, w in at_top(words) if w == "("]


def sources(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for folder, subfolders, files in os.walk(path):
            subfolders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.join(folder, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--top", type=int, default=20, help="how many to list (default 20)")
    parser.add_argument("--over", type=int, default=0, help="list only those longer than this many lines")
    parser.add_argument("paths", nargs="*", default=["src"])
    arguments = parser.parse_args()
    rows = [row for path in sources(arguments.paths) for row in functions(path)]
    rows = [row for row in rows if row[0] > arguments.over]
    rows.sort(key=lambda row: (-row[0], row[3], row[4]))
    print(f"{'lines':>5} {'code':>5}  function  (file:line)")
    for lines, code, name, path, first in rows[:arguments.top]:
        print(f"{lines:5d} {code:5d}  {name}  ({path}:{first})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
