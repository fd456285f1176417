#!/bin/bash
# The manual page names every option that the program reads from its command line: each "--word"
# its sources test for or take the value of (directly or through a named constant), and each of its
# options of one word after a single "-". Tests, fuzzers and benchmarks are no part of the program.
set -euo pipefail
root=$1
page="$root/packaging/veskoffice.1"
sources=$(find "$root" -path "$root/build*" -prune -o \( -name tests -o -name fuzz -o -name bench \) -prune -o \
  -name '*.cpp' -print)
missing=()
# The reads: IsParameterExist, GetParamValue(s) with a literal, and constants defined as "--word".
long=$(grep -hoE '(IsParameterExist|GetParamValues?)\([^;]*"--[A-Za-z]+"|const[^=;]*= "--[A-Za-z]+"' $sources |
  grep -oE '"--[A-Za-z]+"' | tr -d '"' | sort -u)
short=$(grep -hoE 'GetParamValue\([^;,]*, *("[a-z]+"|'"'"'[a-z]'"'"')\)' $sources | grep -oE '"[a-z]+"|'"'"'[a-z]'"'"'' |
  tr -d "\"'" | sort -u)
for option in $long; do
  grep -qF -- "\\-\\-${option#--}" "$page" || missing+=("$option")
done
for option in $short; do
  grep -qE -- "\\\\-$option( |\")" "$page" || missing+=("-$option")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "The manual page does not name: ${missing[*]}"
  exit 1
fi
echo "The manual page names all $(echo $long $short | wc -w) options."
