# Sourced by the contact-sheet scripts: from the project's root, velmora-render built as
# $renderer, ImageMagick's montage present, and a $work folder removed on exit.
cd "$(dirname "$0")/.."
renderer=build/app/velmora-render
[ -x "$renderer" ] || make build >/dev/null
command -v montage >/dev/null || { echo "montage (ImageMagick) is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
