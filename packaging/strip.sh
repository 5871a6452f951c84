#!/bin/sh
# The package build's strip: as Debian's own packaging tools strip a program (no comment or note sections).
exec strip --remove-section=.comment --remove-section=.note --strip-unneeded "$@"
