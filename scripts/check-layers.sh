#!/usr/bin/env bash
# Checks that every #include of the game's sources points down the layers written in src/LAYERS, and names each
# one that does not. Run by scripts/test.sh, so CI fails on a wrong-way include.
# Usage: scripts/check-layers.sh [RULES_FILE [ROOT]]   (defaults: src/LAYERS and the repository's root)
set -euo pipefail
root="${2:-$(cd "$(dirname "$0")/.." && pwd)}"
rules="${1:-$root/src/LAYERS}"
cd "$root"

if [ ! -f "$rules" ]; then
  echo "check-layers: the rules file $rules is missing" >&2
  exit 2
fi

# folder -> the folders it may include (space separated); "exception" lines add one allowed pair each.
declare -A allowed=()
declare -a folders=()
line_number=0
while IFS= read -r line || [ -n "$line" ]; do
  line_number=$((line_number + 1))
  line="${line%%#*}"
  [ -z "${line//[[:space:]]/}" ] && continue
  read -r kind rest <<<"$line"
  case "$kind" in
    layer)
      folder="${rest%%:*}"; folder="${folder//[[:space:]]/}"
      targets="${rest#*:}"
      if [ -z "$folder" ] || [ "$targets" = "$rest" ]; then
        echo "check-layers: $rules:$line_number: write 'layer FOLDER: FOLDERS IT MAY INCLUDE'" >&2
        exit 2
      fi
      folders+=("$folder")
      allowed["$folder"]="${allowed[$folder]:-} $targets"
      ;;
    exception)
      # exception FROM -> TO: why
      pair="${rest%%:*}"
      from="$(awk -F'->' '{gsub(/[[:space:]]/, "", $1); print $1}' <<<"$pair")"
      to="$(awk -F'->' '{gsub(/[[:space:]]/, "", $2); print $2}' <<<"$pair")"
      why="${rest#*:}"
      if [ -z "$from" ] || [ -z "$to" ] || [ "$why" = "$rest" ] || [ -z "${why//[[:space:]]/}" ]; then
        echo "check-layers: $rules:$line_number: write 'exception FROM -> TO: the reason'" >&2
        exit 2
      fi
      allowed["$from"]="${allowed[$from]:-} $to"
      ;;
    *)
      echo "check-layers: $rules:$line_number: a line starts with 'layer' or 'exception', not '$kind'" >&2
      exit 2
      ;;
  esac
done <"$rules"

# The rule folder a path under src/ belongs to: the longest folder of the rules that holds it.
folder_of() {
  local path="$1" best=""
  for folder in "${folders[@]}"; do
    case "$path" in
      "$folder"/*)
        if [ ${#folder} -gt ${#best} ]; then best="$folder"; fi
        ;;
    esac
  done
  printf '%s' "$best"
}

may_include() {
  local from="$1" to="$2"
  [ "$from" = "$to" ] && return 0
  for target in ${allowed[$from]:-}; do
    [ "$target" = "$to" ] && return 0
  done
  return 1
}

failures=0
checked=0
while IFS= read -r file; do
  relative="${file#src/}"
  from="$(folder_of "$relative")"
  if [ -z "$from" ]; then
    echo "check-layers: $file belongs to no folder of $rules: add its folder there" >&2
    failures=$((failures + 1))
    continue
  fi
  while IFS=: read -r number included; do
    to="$(folder_of "$included")"
    [ -z "$to" ] && continue  # not one of ours (a system or library header)
    checked=$((checked + 1))
    if ! may_include "$from" "$to"; then
      echo "check-layers: $file:$number includes \"$included\": $from may not include $to (see $rules)" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2/')
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) break the layers" >&2
  exit 1
fi
echo "check-layers: $checked includes of our own headers follow the layers"
