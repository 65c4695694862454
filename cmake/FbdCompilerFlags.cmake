# Flags for the project's own targets only; Qt's headers come in as system
# headers and are not held to them.

option(FBD_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)

# GCC gives function-local statics of inline functions (std::to_chars's
# digit table, our own) STB_GNU_UNIQUE binding, and the dynamic loader never
# unloads a library that holds such a symbol: a host could no longer unload
# the module and the editor libraries. Compilers without the switch do not
# make such symbols.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-gnu-unique FBD_HAVE_NO_GNU_UNIQUE)

if(FBD_SANITIZE)
    # vptr checks give false reports for classes with hidden visibility that
    # cross library boundaries, which is exactly what a plug-in does. The
    # sanitizers go on everything we build so that our code and the test
    # executables that load the module share one runtime.
    set(_fbd_sanitize -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
    add_compile_options(${_fbd_sanitize})
    add_link_options(${_fbd_sanitize})
endif()

function(fbd_our_target target)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII
        QT_NO_CAST_TO_ASCII
        QT_NO_URL_CAST_FROM_STRING
        QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
        QT_DISABLE_DEPRECATED_BEFORE=0x050900)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
        if(FBD_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
        # Hardening a host may expect of anything it loads.
        target_compile_options(${target} PRIVATE -fstack-protector-strong)
        if(FBD_HAVE_NO_GNU_UNIQUE)
            target_compile_options(${target} PRIVATE -fno-gnu-unique)
        endif()
        if(NOT FBD_SANITIZE)
            # Fortify needs the optimiser and gets in the sanitizers' way.
            target_compile_definitions(${target} PRIVATE
                $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
        endif()
        target_link_options(${target} PRIVATE
            "LINKER:-z,relro" "LINKER:-z,now" "LINKER:-z,noexecstack")
    endif()
endfunction()
