local t = {}
function f()
  for k,v in%t do end
end
