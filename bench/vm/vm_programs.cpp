// The programs of the interpreter comparison, for our engine and for Lua 5.4.
#include "bench/vm/vm_programs.h"

// Each row gives the name, the scripts, the main text, the Lua text, the expected answer and the
// number of things. The two texts must do the same work, or the ratio means nothing. The Lua text
// starts its clock after its functions and fixed objects are defined, and prints the time before
// the answer, because RunLua reads them in that order. Answers are compared as text, so most Lua
// texts format the sum with "%.0f", as the engine's side does; append prints a length on both
// sides.
const std::vector<SVMProgram>& VMBench_Programs() {
    // The expected answers follow from the loop counts and must change with them. loop adds 0 to
    // 9999999: 9999999 * 10000000 / 2 = 49999995000000. array adds i + j over 1000 x 1000
    // elements: 2 * 1000 * 499500 = 999000000. withcall adds 0 to 999999, which is 499999500000.
    // withobj makes 10000 rounds over 100 things, 1000000 updates; its last field must equal the
    // 100 written in its Lua text. All these stay far below 2^53, so a double holds them exactly.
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
         "196418",
         0},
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
         "49999995000000",
         0},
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
         "200000",
         0},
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
         "999000000",
         0},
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
         "1000000",
         0},
        // A script called on another instance through with, as a method on another table.
        {"withcall",
         {{"addto", "total += argument0;\n"}},
         "var i;\n"
         "t.total = 0;\n"
         "for (i = 0; i < 1000000; i += 1) with (t) addto(i);\n"
         "result = t.total;\n",
         "local Thing = {}\n"
         "Thing.__index = Thing\n"
         "function Thing:addto(v) self.total = self.total + v end\n"
         "local t = setmetatable({total = 0}, Thing)\n"
         "local c = os.clock()\n"
         "for i = 0, 999999 do t:addto(i) end\n"
         "print(os.clock() - c, string.format('%.0f', t.total))\n",
         "499999500000",
         0},
        // with over every instance of an object, the body one update of the instance's own.
        {"withobj",
         {},
         "var k, s;\n"
         "with (oThing) n = 0;\n"
         "for (k = 0; k < 10000; k += 1) with (oThing) n += 1;\n"
         "s = 0;\n"
         "with (oThing) s += n;\n"
         "result = s;\n",
         "local things = {}\n"
         "for j = 1, 100 do things[j] = {n = 0} end\n"
         "local c = os.clock()\n"
         "for k = 1, 10000 do for j = 1, 100 do local self = things[j] self.n = self.n + 1 end "
         "end\n"
         "local s = 0\n"
         "for j = 1, 100 do s = s + things[j].n end\n"
         "print(os.clock() - c, string.format('%.0f', s))\n",
         "1000000",
         100},
        // A script reading five of self's variables and writing two.
        {"fields",
         {{"mix", "a = a + b;\np = c + d + e;\n"}},
         "var i;\n"
         "a = 0; b = 1; c = 2; d = 3; e = 4; p = 0;\n"
         "for (i = 0; i < 1000000; i += 1) mix();\n"
         "result = a;\n",
         "local function mix(self) self.a = self.a + self.b; self.p = self.c + self.d + self.e "
         "end\n"
         "local obj = {a = 0, b = 1, c = 2, d = 3, e = 4, p = 0}\n"
         "local c = os.clock()\n"
         "for i = 1, 1000000 do mix(obj) end\n"
         "print(os.clock() - c, string.format('%.0f', obj.a))\n",
         "1000000",
         0},
    };
    // The list is built on the first call and the same one is returned each time, so pointers to
    // its elements stay valid until the process exits.
    return programs;
}
