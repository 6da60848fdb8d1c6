# cmake -DORVEL_SOURCE_DIR=<src> -DSTAMP=<file> -P OrvelAssetStamp.cmake
# Written after a complete generation: the stamp holds the hash of the inputs it was made from.
include("${ORVEL_SOURCE_DIR}/cmake/OrvelAssetInputs.cmake")
orvel_asset_input_hash(hash "${ORVEL_SOURCE_DIR}")
file(WRITE "${STAMP}" "${hash}\n")
