levelDesc = "x"
x = [[ [[ ]]
function DetermChunk()
end
