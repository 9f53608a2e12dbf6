# Plays SCRIPT with --record, replays the recording alone on a fresh store, and compares the
# game state and the store at the end of both runs.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(flags --headless --quiet --seed 4242 --lang en-US --ads second.interstitial.fill=never)
execute_process(COMMAND ${GAME} ${flags} --script ${SCRIPT} --store ${WORK}/played.db --record ${WORK}/recorded.script
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the played session failed (exit ${rc})")
endif()
file(READ ${WORK}/recorded.script recorded)
message(STATUS "recorded:\n${recorded}")
file(READ ${WORK}/recorded.script body)
file(WRITE ${WORK}/replay.script "${body}state\nstore\n")
file(READ ${SCRIPT} played)
file(WRITE ${WORK}/played.script "${played}state\nstore\n")
# Both runs use one store path (the state names it), each on a fresh store.
execute_process(COMMAND ${GAME} ${flags} --script ${WORK}/played.script --store ${WORK}/run.db
                OUTPUT_VARIABLE want RESULT_VARIABLE rc1)
file(REMOVE ${WORK}/run.db ${WORK}/run.db-wal ${WORK}/run.db-shm)
execute_process(COMMAND ${GAME} --headless --quiet --script ${WORK}/replay.script --store ${WORK}/run.db
                OUTPUT_VARIABLE got RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "a run failed (played: ${rc1}, replay: ${rc2})")
endif()
if(NOT want STREQUAL got)
  message(FATAL_ERROR "the replay ends elsewhere.\nplayed:\n${want}\nreplayed:\n${got}")
endif()
string(FIND "${got}" "\"V42_Credit\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no credit in the store: ${got}")
endif()
