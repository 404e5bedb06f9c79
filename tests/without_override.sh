#!/bin/sh
# Runs the command without the capabilities that let the superuser write through permissions; a user
# other than root runs it as it is.
if [ "$(id -u)" = 0 ]; then
  exec setpriv --inh-caps=-dac_override,-fowner --bounding-set=-dac_override,-fowner "$@"
fi
exec "$@"
