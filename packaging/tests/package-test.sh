#!/usr/bin/env bash
# The Debian packages of a build, as a packager and a user meet them: made by cpack; their files
# (only below /usr; the credit-repair plug-ins and their forms' libraries only in their own package;
# no Outlook add-in, no test program), their control data (Depends, a summary line of each, no
# maintainer scripts), their documents (copyright, changelog, manual page, AppStream metainfo) and
# debug packages; extracted into a private root, every ELF file finds its libraries and is stripped;
# the desktop entries and the MIME file declare the program's file types. Then the installed program
# runs against the demonstration service, three times: with every skill set, personal assistant and
# plug-in loaded and no box, ended by File, Exit; ended by "veskoffice --shutdown"; and ended by
# SIGTERM while its service answers nothing; each with status 0, registering no file type for the
# user. Last, lintian finds no error in any of them. The
# packages are made under "umask 077", and every entry's mode is checked.
# Usage: package-test.sh <build folder>
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/vesk-package.XXXXXX")"
service=""
program=""
finish() {
  for child in $program $service; do
    # A service held (SIGSTOP) takes its end only once it goes on.
    kill -CONT "$child" 2>/dev/null || true
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  done
  # The storage servers that the installed program started end with their last client; one still
  # running is ended here.
  for proc in /proc/[0-9]*; do
    exe=$(readlink "$proc/exe" 2>/dev/null || true)
    [[ "$exe" == "$work/root/"* ]] && kill "${proc#/proc/}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# Made under the tightest umask a packager may have: the packages' modes must not depend on it.
(umask 077 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
main=$(ls "$work"/out/veskoffice_*.deb 2>/dev/null | head -1)
credit=$(ls "$work"/out/veskoffice-creditrepair_*.deb 2>/dev/null | head -1)
[ -n "$main" ] || fail "no veskoffice package"
[ -n "$credit" ] || fail "no veskoffice-creditrepair package"
debug=()
for package in veskoffice veskoffice-creditrepair; do
  ddeb=$(ls "$work"/out/"$package"-dbgsym_*.ddeb 2>/dev/null | head -1)
  [ -n "$ddeb" ] || fail "no $package-dbgsym package"
  debug+=("$ddeb")
done

# Every folder 0755, every file 0644 or 0755, everything root's: any user can start what is installed.
for package in "$main" "$credit" "${debug[@]}"; do
  odd=$(dpkg-deb --fsys-tarfile "$package" | tar -tv --numeric-owner \
    | grep -Ev '^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx) 0/0 ' || true)
  [ -z "$odd" ] || fail "$(basename "$package") has entries of another mode or owner: $odd"
done
# The debug packages as Debian's own: md5sums from the root that match their files, and the
# documentation folder a link to the main package's.
for ddeb in "${debug[@]}"; do
  name=$(dpkg-deb -f "$ddeb" Package)
  dpkg-deb --fsys-tarfile "$ddeb" | tar -tv | grep -qE " \./usr/share/doc/$name -> ${name%-dbgsym}\$" \
    || fail "$name has no documentation link to ${name%-dbgsym}"
  rm -rf "$work/debug"
  dpkg-deb -x "$ddeb" "$work/debug"
  dpkg-deb --ctrl-tarfile "$ddeb" | tar -xO ./md5sums >"$work/md5sums"
  ! grep -Ev '^[0-9a-f]{32}  usr/lib/debug/\.build-id/[0-9a-f]{2}/[0-9a-f]+\.debug$' "$work/md5sums" \
    || fail "$name's md5sums name other paths"
  (cd "$work/debug" && md5sum --quiet -c "$work/md5sums") || fail "$name's md5sums do not match its files"
  [ "$(wc -l <"$work/md5sums")" -eq "$(find "$work/debug" -type f | wc -l)" ] || fail "$name's md5sums miss files"
done

# The packages' file lists (dpkg-deb -c), one name a line, blanks in names kept.
dpkg-deb --fsys-tarfile "$main" | tar -t >"$work/main.files"
dpkg-deb --fsys-tarfile "$credit" | tar -t >"$work/credit.files"
for list in main credit; do
  outside=$(grep -v -e '^\./$' -e '^\./usr/' "$work/$list.files" || true)
  [ -z "$outside" ] || fail "$list package has files outside /usr: $outside"
  ! grep -qi marrowin "$work/$list.files" || fail "$list package holds the Outlook add-in"
done
# The program folder: /usr/lib/<multiarch>/veskoffice.
program_folder=$(dirname "$(grep -m1 '^\./usr/lib/.*/veskoffice/Veskoffice$' "$work/main.files" || echo ./none/Veskoffice)")
[ "$program_folder" != ./none ] || fail "veskoffice lacks its program"
p="$program_folder"
assistants="$p/skillsets/VSK/VedureraZeraruv/PersonalAssistants"
for wanted in "$p/Veskoffice" "$p/Marlobase2" "$p/VeskScannerSearch" "$p/axe" "$p/Dravik" "$p/Pollerun" \
    "$p/libTobrine.so" "$p/libCrumlin.so" "$p/libVarlish.so" "$p/libCordiff.so" \
    "$p/skillsets/VSK/RuzizorEdezivu/libskillsetRuzizorEdezivu.so" \
    "$p/skillsets/VSK/RuzizorEdezivu/libskillsetRuzizorEdezivu.dep" \
    "$p/skillsets/VSK/RuzizorEdezivu/importPlugins/libHollin.so" \
    "$p/skillsets/VSK/RuzizorEdezivu/importPlugins/libFrayne.so" \
    "$p/skillsets/VSK/RuzizorEdezivu/importPlugins/libWexley.so" \
    "$p/skillsets/VSK/PDF Binder/libskillsetPDFBinder.so" \
    "$p/skillsets/VSK/ZorbelDazizuzo/libskillsetZorbelDazizuzo.so" \
    "$p/skillsets/VSK/ZorbelDazizuzo/libskillsetZorbelDazizuzo.dep" \
    "$p/skillsets/VSK/VedureraZeraruv/libskillsetVedureraZeraruv.so" \
    "$p/skillsets/VSK/VedureraZeraruv/libskillsetVedureraZeraruv.dep" \
    "$assistants/collaboration/libcollaboration.so" "$assistants/libdeveloper.so" "$assistants/libeducation.so" "$assistants/libsurvey.so" \
    "$p/skillsets/VSK/VedureraZeraruv/cling.wav" \
    "$p/skillsets/VSK/ResourceManager/libskillsetResourceManager.so" \
    "$p/skillsets/VSK/ResourceManager/libskillsetResourceManager.dep" \
    ./usr/bin/veskoffice ./usr/share/applications/veskoffice.desktop ./usr/share/applications/veskoffice-import-messages.desktop \
    ./usr/share/icons/hicolor/scalable/apps/veskoffice.svg ./usr/share/icons/hicolor/48x48/apps/veskoffice.png \
    ./usr/share/mime/packages/veskoffice.xml ./usr/share/metainfo/invalid.vesk.Veskoffice.metainfo.xml \
    ./usr/share/man/man1/veskoffice.1.gz ./usr/share/doc/veskoffice/copyright ./usr/share/doc/veskoffice/changelog.gz; do
  grep -qxF "$wanted" "$work/main.files" || fail "veskoffice lacks $wanted"
done
! grep -q -e '/infoPlugins/Yelvane' -e '/infoPlugins/Dunmere' -e 'Yelvane' -e 'Dunmere' -e 'CreditInfoCommon' "$work/main.files" \
  || fail "veskoffice holds credit-repair plug-ins"
! grep -q "^$p/libcollaboration\.so$" "$work/main.files" || fail "veskoffice holds the collaboration assistant outside its folder"
for module in Yelvane Dunmere; do
  grep -qxF "$p/skillsets/VSK/RuzizorEdezivu/infoPlugins/lib$module.so" "$work/credit.files" || fail "no $module module"
done
for library in YelvaneForms DunmereForms CreditInfoCommon; do
  grep -qxF "$p/lib$library.so" "$work/credit.files" || fail "veskoffice-creditrepair lacks lib$library.so"
done
grep -q "$p/skillsets/VSK/RuzizorEdezivu/infoPlugins/Yelvane/.*\.rtf" "$work/credit.files" || fail "no Yelvane templates"
grep -q "$p/skillsets/VSK/RuzizorEdezivu/infoPlugins/Dunmere/.*\.rtf" "$work/credit.files" || fail "no Dunmere templates"
for wanted in ./usr/share/doc/veskoffice-creditrepair/copyright ./usr/share/doc/veskoffice-creditrepair/changelog.gz; do
  grep -qxF "$wanted" "$work/credit.files" || fail "veskoffice-creditrepair lacks $wanted"
done
! grep -v -e '^\./$' -e '/$' -e '/infoPlugins/' -e '/doc/veskoffice-creditrepair/' \
    -e "^$p/libYelvaneForms\.so$" -e "^$p/libDunmereForms\.so$" -e "^$p/libCreditInfoCommon\.so$" "$work/credit.files" \
  || fail "veskoffice-creditrepair holds more than its plug-ins"
! grep -qi -e 'Tests$' -e 'TestHelper' -e 'libProbe' -e 'libSkillSetAlpha' -e 'smartlib' -e 'Fuzz$' -e 'ExitWhenShown' "$work/main.files" \
  || fail "veskoffice holds test programs or modules"

version=$(dpkg-deb -f "$main" Version)
depends=$(dpkg-deb -f "$main" Depends)
[[ "$depends" == *libc6* && "$depends" == *libqt6widgets6* && "$depends" == *libqt6svg6* ]] || fail "veskoffice Depends: $depends"
[[ "$(dpkg-deb -f "$credit" Depends)" == *"veskoffice (= $version)"* ]] || fail "creditrepair Depends: $(dpkg-deb -f "$credit" Depends)"
[[ "$(dpkg-deb -f "$credit" Suggests)" == *libreoffice-writer* ]] || fail "creditrepair suggests no program for its RTF letters"
[ "$(dpkg-deb -f "$main" Description | head -1)" != "$(dpkg-deb -f "$credit" Description | head -1)" ] \
  || fail "both packages have the summary \"$(dpkg-deb -f "$main" Description | head -1)\""
for package in "$main" "$credit"; do
  scripts=$(dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -E 'preinst|postinst|prerm|postrm|config$' || true)
  [ -z "$scripts" ] || fail "$(basename "$package") has maintainer scripts: $scripts"
done

root="$work/root"
dpkg -x "$main" "$root"
dpkg -x "$credit" "$root"
for entry in veskoffice veskoffice-import-messages; do
  desktop-file-validate "$root/usr/share/applications/$entry.desktop" || fail "desktop entry $entry"
done
grep -qx 'StartupWMClass=veskoffice' "$root/usr/share/applications/veskoffice.desktop" || fail "StartupWMClass"
grep -qx 'MimeType=application/vesk_ICIimport;' "$root/usr/share/applications/veskoffice.desktop" || fail "the entry's MimeType"
grep -qx 'MimeType=application/vesk_IMXimport;' "$root/usr/share/applications/veskoffice-import-messages.desktop" \
  || fail "the message import entry's MimeType"
xmllint --noout "$root/usr/share/mime/packages/veskoffice.xml" || fail "MIME file"
for glob in '\*\.imx' '\*\.ici'; do
  grep -q "<glob pattern=\"$glob\"/>" "$root/usr/share/mime/packages/veskoffice.xml" || fail "the MIME file lacks $glob"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/invalid.vesk.Veskoffice.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "AppStream metainfo"; }
head -1 "$root/usr/share/doc/veskoffice/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not machine-readable"
[[ "$(zcat "$root/usr/share/doc/veskoffice/changelog.gz")" == "veskoffice ($version) "* ]] || fail "the changelog's version"
for section in OPTIONS FILES ENVIRONMENT; do
  [[ "$(zcat "$root/usr/share/man/man1/veskoffice.1.gz")" == *".SH $section"* ]] || fail "the manual page lacks $section"
done
[ "$(readlink -f "$root/usr/bin/veskoffice")" = "$(readlink -f "$root/$p/Veskoffice")" ] || fail "the command's link"

# Every ELF file of the packages finds its libraries (beside it, through its RPATH, or the system's)
# and is stripped.
elves=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  elves=$((elves + 1))
  missing=$(LD_LIBRARY_PATH= ldd "$file" 2>&1 | grep 'not found' || true)
  [ -z "$missing" ] || fail "${file#"$root"}: $missing"
  ! readelf -S "$file" | grep -q '\.debug_info' || fail "${file#"$root"} is not stripped"
done < <(find "$root" -type f -print0)
[ "$elves" -ge 40 ] || fail "only $elves ELF files"

# The installed program against the demonstration service, offscreen, in a home of its own, as
# scripts/run starts it: the demonstration member logs in from the command line, his password in
# the environment.
home="$work/home"
mkdir -p "$home"
# A command started in the background with it is the process whose number $! gives (env execs it).
run=(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" VESK_MACHINE_REGISTRY_DIR="$home/machine"
  QT_QPA_PLATFORM=offscreen)
"${run[@]}" "$build/bin/VeskDemoService" >"$work/service.log" 2>&1 &
service=$!
port=""
for _ in $(seq 300); do
  read -r port <"$work/service.log" 2>/dev/null || true
  [[ "$port" =~ ^[0-9]+$ ]] && break
  kill -0 "$service" 2>/dev/null || break
  sleep 0.1
done
[[ "$port" =~ ^[0-9]+$ ]] || { cat "$work/service.log"; fail "the demonstration service did not start"; }
# The member's password, made by the service for its new state file, handed over as scripts/run does.
password_file="$home/.local/share/Vesk/demo/service-state.db.password"
[ -s "$password_file" ] || fail "the demonstration service kept no password for the member"
run+=(VESK_PASSWORD="$(cat "$password_file")")
login=(-s "127.0.0.1:$port" --nossl -m demo --setDefaultLogin)
skill_sets=$(find "$root/$p/skillsets/VSK" -mindepth 1 -maxdepth 1 -type d | wc -l)
log="$home/.local/share/Vesk/Veskoffice.log"

# First run: once its window shows a tab of each skill set, the personal assistants' chooser opens
# (loading every assistant) and File, Exit ends the program.
status=0
"${run[@]}" timeout 600 env LD_PRELOAD="$build/bin/libExitWhenShown.so" VESK_STARTUP_RECORD="$work/record" \
  VESK_STARTUP_TABS="$skill_sets" VESK_STARTUP_ASSISTANTS=1 "$root/usr/bin/veskoffice" "${login[@]}" >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/run.log" "$log"; fail "the installed program ended with $status after File, Exit"; }
grep -q '^exit ' "$work/record" || { cat "$log"; fail "the installed program's window was not shown with $skill_sets tabs"; }
grep -qx 'assistants Collaboration;Survey;Education;Developer' "$work/record" \
  || { cat "$work/record" "$log"; fail "the assistants' chooser: $(grep '^assistants' "$work/record" || echo not opened)"; }
! grep -i -e 'A box that no one can see' -e 'load error' -e 'Failed to load' "$log" || fail "the installed program showed a box"
[ -f "$home/.local/share/Vesk/Marlobase2.cfg" ] || { cat "$log"; fail "the program made no local database"; }
# The package declares the program's file types: nothing is registered for the user, and the log says why.
registered=$(ls "$home/.local/share/applications" "$home/.local/share/mime/packages" 2>/dev/null || true)
[ -z "$registered" ] || fail "file types registered for the user: $registered"
for type in application/vesk_IMXimport application/vesk_ICIimport; do
  grep -q "($type) is declared by the install in" "$log" || { cat "$log"; fail "the log does not say why $type is not registered"; }
done

# Starts the installed program in the background (its output to the file named) and waits until
# its log has told the file types that many times in all (twice a start), or it has ended.
start_installed() {
  "${run[@]}" "$root/usr/bin/veskoffice" "${login[@]}" >"$1" 2>&1 &
  program=$!
  for _ in $(seq 3000); do
    [ "$(grep -c 'The file type' "$log")" -ge "$2" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
}

# Second run: a second copy's "--shutdown" ends the running one.
start_installed "$work/run2.log" 4
"${run[@]}" timeout 300 "$root/usr/bin/veskoffice" --shutdown >"$work/shutdown.log" 2>&1 || fail "veskoffice --shutdown ended with $?"
# A stop that did not reach the program fails here, not at the suite's time-out.
runs() { [ -e "/proc/$1" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]; }
for _ in $(seq 1200); do
  runs "$program" || break
  sleep 0.1
done
if runs "$program"; then
  cat "$work/run2.log" "$work/shutdown.log" "$log"
  fail "the installed program still ran 120 seconds after --shutdown"
fi
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || { cat "$work/run2.log" "$log"; fail "the installed program ended with $status after --shutdown"; }
! grep -i -e 'A box that no one can see' -e 'load error' -e 'Failed to load' "$log" || fail "the installed program showed a box"

# Third run: SIGTERM (a session's logout, scripts/run's Ctrl+C) while the service takes connections
# and answers nothing (SIGSTOP, as a service or a network that stalls) ends the program within
# moments, with status 0: not by an abort after the 30 seconds of a lock wait, nor after the 120 of an
# answer's. The limit is generous, for a sanitized build on a busy machine.
start_installed "$work/run3.log" 6
runs "$program" || { cat "$work/run3.log" "$log"; fail "the installed program ended before the service was held"; }
kill -STOP "$service"
kill -TERM "$program"
for _ in $(seq 600); do
  runs "$program" || break
  sleep 0.1
done
ended_in_time=1
runs "$program" && ended_in_time=0
kill -CONT "$service"
if [ "$ended_in_time" -eq 0 ]; then
  cat "$work/run3.log" "$log"
  fail "the installed program still ran 60 seconds after SIGTERM while its service answered nothing"
fi
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || { cat "$work/run3.log" "$log"; fail "the installed program ended with $status after SIGTERM while its service answered nothing"; }

# lintian: no error in any package, the debug packages included.
lintian --fail-on error --tag-display-limit 0 "$main" "$credit" "${debug[@]}" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; fail "lintian finds errors"; }
echo "packages $(basename "$main") and $(basename "$credit") checked"
