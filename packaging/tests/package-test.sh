#!/usr/bin/env bash
# The Debian packages of a build: made by cpack, their files (only below /usr; the credit-repair
# plug-ins only in their own package; no Outlook add-in), their control data (Depends, no
# maintainer scripts), the desktop entry and the MIME file, and one start of the program extracted
# from them into a private root.
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/vesk-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
main=$(ls "$work"/out/veskoffice_*.deb 2>/dev/null | head -1)
credit=$(ls "$work"/out/veskoffice-creditrepair_*.deb 2>/dev/null | head -1)
[ -n "$main" ] || fail "no veskoffice package"
[ -n "$credit" ] || fail "no veskoffice-creditrepair package"

# The packages' file lists (dpkg-deb -c), one name a line, blanks in names kept.
dpkg-deb --fsys-tarfile "$main" | tar -t >"$work/main.files"
dpkg-deb --fsys-tarfile "$credit" | tar -t >"$work/credit.files"
for list in main credit; do
  outside=$(grep -v -e '^\./$' -e '^\./usr/' "$work/$list.files" || true)
  [ -z "$outside" ] || fail "$list package has files outside /usr: $outside"
  ! grep -qi marrowin "$work/$list.files" || fail "$list package holds the Outlook add-in"
done
# The program folder: /usr/lib/<multiarch>/veskoffice.
program=$(dirname "$(grep -m1 '^\./usr/lib/.*/veskoffice/Veskoffice$' "$work/main.files" || echo ./none/Veskoffice)")
[ "$program" != ./none ] || fail "veskoffice lacks its program"
for wanted in "$program/Veskoffice" "$program/Marlobase2" "$program/VeskScannerSearch" "$program/axe" "$program/Dravik" "$program/Pollerun" \
    "$program/libTobrine.so" "$program/libCrumlin.so" "$program/libVarlish.so" "$program/libcollaboration.so" \
    "$program/skillsets/VSK/RuzizorEdezivu/libskillsetRuzizorEdezivu.so" \
    "$program/skillsets/VSK/RuzizorEdezivu/libskillsetRuzizorEdezivu.dep" \
    "$program/skillsets/VSK/RuzizorEdezivu/importPlugins/libHollin.so" \
    "$program/skillsets/VSK/RuzizorEdezivu/importPlugins/libFrayne.so" \
    "$program/skillsets/VSK/RuzizorEdezivu/importPlugins/libWexley.so" \
    "$program/skillsets/VSK/PDF Binder/libskillsetPDFBinder.so" \
    "$program/skillsets/VSK/ZorbelDazizuzo/libskillsetZorbelDazizuzo.so" \
    "$program/skillsets/VSK/ZorbelDazizuzo/libskillsetZorbelDazizuzo.dep" \
    "$program/skillsets/VSK/VedureraZeraruv/libskillsetVedureraZeraruv.so" \
    "$program/skillsets/VSK/VedureraZeraruv/libskillsetVedureraZeraruv.dep" \
    "$program/skillsets/VSK/VedureraZeraruv/PersonalAssistants/libdeveloper.so" \
    "$program/skillsets/VSK/VedureraZeraruv/cling.wav" \
    "$program/skillsets/VSK/ResourceManager/libskillsetResourceManager.so" \
    "$program/skillsets/VSK/ResourceManager/libskillsetResourceManager.dep" \
    "$program/libCordiff.so" \
    ./usr/bin/veskoffice ./usr/share/applications/veskoffice.desktop \
    ./usr/share/icons/hicolor/scalable/apps/veskoffice.svg ./usr/share/icons/hicolor/48x48/apps/veskoffice.png \
    ./usr/share/mime/packages/veskoffice.xml; do
  grep -qxF "$wanted" "$work/main.files" || fail "veskoffice lacks $wanted"
done
! grep -q -e '/infoPlugins/Yelvane' -e '/infoPlugins/Dunmere' -e 'Yelvane\.so' -e 'Dunmere\.so' "$work/main.files" \
  || fail "veskoffice holds credit-repair plug-ins"
for module in Yelvane Dunmere; do
  grep -qxF "$program/skillsets/VSK/RuzizorEdezivu/infoPlugins/lib$module.so" "$work/credit.files" || fail "no $module module"
done
grep -q "$program/skillsets/VSK/RuzizorEdezivu/infoPlugins/Yelvane/.*\.rtf" "$work/credit.files" || fail "no Yelvane templates"
grep -q "$program/skillsets/VSK/RuzizorEdezivu/infoPlugins/Dunmere/.*\.rtf" "$work/credit.files" || fail "no Dunmere templates"
! grep -qv -e '^\./$' -e '/$' -e '/infoPlugins/' "$work/credit.files" || fail "veskoffice-creditrepair holds more than its plug-ins"
! grep -qi -e 'Tests$' -e 'TestHelper' -e 'libProbe' -e 'libSkillSetAlpha' -e 'smartlib' "$work/main.files" \
  || fail "veskoffice holds test programs or modules"

version=$(dpkg-deb -f "$main" Version)
depends=$(dpkg-deb -f "$main" Depends)
[[ "$depends" == *libc6* && "$depends" == *libqt6widgets6* && "$depends" == *libqt6svg6* ]] || fail "veskoffice Depends: $depends"
[[ "$(dpkg-deb -f "$credit" Depends)" == *"veskoffice (= $version)"* ]] || fail "creditrepair Depends: $(dpkg-deb -f "$credit" Depends)"
for package in "$main" "$credit"; do
  scripts=$(dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -E 'preinst|postinst|prerm|postrm|config$' || true)
  [ -z "$scripts" ] || fail "$(basename "$package") has maintainer scripts: $scripts"
done

root="$work/root"
dpkg -x "$main" "$root"
dpkg -x "$credit" "$root"
desktop-file-validate "$root/usr/share/applications/veskoffice.desktop" || fail "desktop entry"
xmllint --noout "$root/usr/share/mime/packages/veskoffice.xml" || fail "MIME file"
[ "$(readlink -f "$root/usr/bin/veskoffice")" = "$(readlink -f "$root/$program/Veskoffice")" ] || fail "the command's link"
! (cd "$root/$program" && LD_LIBRARY_PATH= ldd Veskoffice Marlobase2 VeskScannerSearch libcollaboration.so \
   skillsets/VSK/RuzizorEdezivu/importPlugins/libHollin.so \
   skillsets/VSK/RuzizorEdezivu/importPlugins/libWexley.so | grep -q "not found") || fail "a library is not found"

# One start of the extracted program, offscreen, in a home of its own: it opens its local database
# through the server beside it, loads its skill sets' dependencies and ends ("--shutdown" with no
# copy running).
home="$work/home"
mkdir -p "$home"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" VESK_MACHINE_REGISTRY_DIR="$home/machine" \
  QT_QPA_PLATFORM=offscreen timeout 300 "$root/usr/bin/veskoffice" --shutdown >"$work/run.log" 2>&1 || status=$?
# The storage server it started ends with its last client; one still running is ended here.
for proc in /proc/[0-9]*; do
  exe=$(readlink "$proc/exe" 2>/dev/null || true)
  [[ "$exe" == "$root/"* ]] && kill "${proc#/proc/}" 2>/dev/null || true
done
[ "$status" -eq 0 ] || { cat "$work/run.log"; fail "the extracted program ended with $status"; }
[ -f "$home/.local/share/Vesk/Marlobase2.cfg" ] || { cat "$work/run.log"; fail "the program made no local database"; }
echo "packages $(basename "$main") and $(basename "$credit") checked"
