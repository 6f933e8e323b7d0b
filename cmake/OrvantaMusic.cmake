# The world's music: each score content/music/NAME.abc becomes Music/NAME.ogg beside the game.
# abc2midi writes the score as MIDI, fluidsynth plays it through a General MIDI soundfont,
# orvanta-music-loop cuts it to the score's length (a looping piece gets the ringing tail laid
# over its start, so the join has no jump; a score with a line "% plays once" fades out instead)
# and oggenc makes it small. Each piece is rendered again only when its score, the cutter or the
# rendering (this file, the soundfont) changes. Without the renderers (scripts/setup installs
# them) the world is built without music, which the game plays as silence.
option(ORVANTA_MUSIC "Render the world's music scores at build time" ON)

set(ORVANTA_MUSIC_FILES "")
file(GLOB ORVANTA_MUSIC_SCORES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/music/*.abc)
if(NOT ORVANTA_MUSIC OR NOT ORVANTA_MUSIC_SCORES)
  return()
endif()

find_program(ORVANTA_ABC2MIDI abc2midi)
find_program(ORVANTA_FLUIDSYNTH fluidsynth)
find_program(ORVANTA_OGGENC oggenc)
# One soundfont only, so that the pieces sound the same on every machine, and one whose licence
# lets the world pass its samples on: Fluid (R3) Mono (Debian's fluidr3mono-gm-soundfont, MIT;
# THIRD-PARTY-NOTICES credits it). Its Ogg-packed samples are quieter than most: the gain below
# brings the pieces to a full level without clipping.
find_file(ORVANTA_MUSIC_SOUNDFONT NAMES FluidR3Mono_GM.sf3
  PATHS /usr/share/sounds/sf3 /usr/share/fluidr3mono-gm-soundfont NO_DEFAULT_PATH)
set(missing "")
foreach(v ORVANTA_ABC2MIDI ORVANTA_FLUIDSYNTH ORVANTA_OGGENC ORVANTA_MUSIC_SOUNDFONT)
  if(NOT ${v})
    list(APPEND missing ${v})
  endif()
endforeach()
if(missing)
  message(WARNING "The world's music is not rendered (not found: ${missing}); "
                  "scripts/setup installs abcmidi, fluidsynth, fluidr3mono-gm-soundfont and vorbis-tools")
  return()
endif()

# Standard C++ only, so the pieces depend on the cutter's own source and nothing of the game.
add_executable(orvanta-music-loop ${CMAKE_SOURCE_DIR}/tools/orvanta-music-loop/main.cpp)

set(work ${CMAKE_BINARY_DIR}/music-render)
foreach(score ${ORVANTA_MUSIC_SCORES})
  get_filename_component(name ${score} NAME_WE)
  file(STRINGS ${score} once REGEX "^% *plays once")
  set(ending loop)
  if(once)
    set(ending once)
  endif()
  set(out ${CMAKE_BINARY_DIR}/Music/${name}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${CMAKE_BINARY_DIR}/Music
    COMMAND ${ORVANTA_ABC2MIDI} ${score} -silent -o ${work}/${name}.mid
    COMMAND ${ORVANTA_FLUIDSYNTH} -n -i -q -g 1.25 -r 22050 -T wav -O s16 -F ${work}/${name}.wav
            ${ORVANTA_MUSIC_SOUNDFONT} ${work}/${name}.mid
    COMMAND orvanta-music-loop ${work}/${name}.mid ${work}/${name}.wav ${work}/${name}-cut.wav ${ending}
    COMMAND ${ORVANTA_OGGENC} -Q -q 0 -o ${out} ${work}/${name}-cut.wav
    # This file too: its soundfont or gain changed renders every piece again.
    DEPENDS ${score} orvanta-music-loop ${ORVANTA_MUSIC_SOUNDFONT} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Rendering the music piece ${name}"
    VERBATIM)
  list(APPEND ORVANTA_MUSIC_FILES ${out})
endforeach()
add_custom_target(music ALL DEPENDS ${ORVANTA_MUSIC_FILES})
