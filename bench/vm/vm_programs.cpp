// The five programs of the interpreter comparison, for our engine and for Lua 5.4.
#include "bench/vm/vm_programs.h"

const std::vector<SVMProgram>& VMBench_Programs() {
    static const std::vector<SVMProgram> programs = {
        {"fib",
         {{"fib",
           "if (argument0 < 2) return argument0;\n"
           "return fib(argument0 - 1) + fib(argument0 - 2);\n"}},
         "result = fib(27);\n",
         "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
         "local t = os.clock()\n"
         "local r = fib(27)\n"
         "print(os.clock() - t, r)\n",
         "196418"},
        {"loop",
         {},
         "var i, s;\n"
         "s = 0;\n"
         "for (i = 0; i < 10000000; i += 1) s += i;\n"
         "result = s;\n",
         "local t = os.clock()\n"
         "local s = 0\n"
         "for i = 0, 9999999 do s = s + i end\n"
         "print(os.clock() - t, string.format('%.0f', s))\n",
         "49999995000000"},
        {"append",
         {},
         "var i, s;\n"
         "s = \"\";\n"
         "for (i = 0; i < 200000; i += 1) s += \"x\";\n"
         "result = s;\n",
         "local t = os.clock()\n"
         "local s = ''\n"
         "for i = 1, 200000 do s = s .. 'x' end\n"
         "print(os.clock() - t, #s)\n",
         "200000"},
        {"array",
         {},
         "var i, j, a, s;\n"
         "for (i = 0; i < 1000; i += 1) for (j = 0; j < 1000; j += 1) a[i, j] = i + j;\n"
         "s = 0;\n"
         "for (i = 0; i < 1000; i += 1) for (j = 0; j < 1000; j += 1) s += a[i, j];\n"
         "result = s;\n",
         "local t = os.clock()\n"
         "local a = {}\n"
         "for i = 0, 999 do local row = {} a[i] = row for j = 0, 999 do row[j] = i + j end end\n"
         "local s = 0\n"
         "for i = 0, 999 do local row = a[i] for j = 0, 999 do s = s + row[j] end end\n"
         "print(os.clock() - t, string.format('%.0f', s))\n",
         "999000000"},
        {"with",
         {{"inc", "return argument0 + 1;\n"}},
         "var i;\n"
         "n = 0;\n"
         "for (i = 0; i < 1000000; i += 1) with (self) n = inc(n);\n"
         "result = n;\n",
         "local obj = {n = 0}\n"
         "local function inc(v) return v + 1 end\n"
         "local t = os.clock()\n"
         "for i = 0, 999999 do local self = obj self.n = inc(self.n) end\n"
         "print(os.clock() - t, string.format('%.0f', obj.n))\n",
         "1000000"},
    };
    return programs;
}
