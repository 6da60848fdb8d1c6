# ORVEL_PREBUILT_RESOURCES: the generated resource directory of another build of the same
# sources (for instance build/dev/resources, reused by the sanitizer build). When its stamp
# matches these sources, this build neither copies nor generates anything: it reads those
# resources (ORVEL_BUILD_RESOURCES points there) and ORVEL_USING_PREBUILT_RESOURCES is ON.
set(ORVEL_PREBUILT_RESOURCES "" CACHE PATH "A complete generated resource directory to reuse")
set(ORVEL_USING_PREBUILT_RESOURCES OFF)
if(ORVEL_PREBUILT_RESOURCES)
    include(OrvelAssetInputs)
    orvel_asset_input_hash(_orvel_want "${PROJECT_SOURCE_DIR}")
    set(_orvel_have "")
    if(EXISTS "${ORVEL_PREBUILT_RESOURCES}/.assetgen-stamp")
        file(READ "${ORVEL_PREBUILT_RESOURCES}/.assetgen-stamp" _orvel_have)
        string(STRIP "${_orvel_have}" _orvel_have)
    endif()
    if(_orvel_have STREQUAL _orvel_want)
        set(ORVEL_BUILD_RESOURCES "${ORVEL_PREBUILT_RESOURCES}")
        set(ORVEL_USING_PREBUILT_RESOURCES ON)
        message(STATUS "Reusing the generated resources in ${ORVEL_PREBUILT_RESOURCES}")
    elseif(EXISTS "${ORVEL_PREBUILT_RESOURCES}")
        message(WARNING "ORVEL_PREBUILT_RESOURCES=${ORVEL_PREBUILT_RESOURCES} holds no complete "
                        "generation of these sources; generating into ${ORVEL_BUILD_RESOURCES}")
    else()
        message(STATUS "No resources in ${ORVEL_PREBUILT_RESOURCES} yet; generating into "
                       "${ORVEL_BUILD_RESOURCES}")
    endif()
endif()
