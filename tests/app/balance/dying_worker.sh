#!/bin/sh
# Stands in for a balance worker that crashes: it answers its first job, then
# dies by a signal with the next one unanswered.
read -r job
echo '{"tournament":"Cup","bot":"random","seed":1,"score":5,"reason":"Out of Lives","game_seconds":1.0,"breakdown":{}}'
kill -SEGV $$
