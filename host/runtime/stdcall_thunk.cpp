// void gauge_host_call(CallFrame* frame)
//
// Calls frame->function with frame->count words from frame->arguments, the
// stack pointer at the call standing frame->skew bytes past a 16-byte
// boundary. Stores eax, st(0) when frame->returns_f64 is set, and the number
// of argument bytes the callee popped. A naked function, so that the
// compiler writes its symbol as the platform spells C names (with a leading
// underscore on Windows) and the assembly is only its body; the field
// offsets match CallFrame in module_call.cpp.

extern "C" __attribute__((naked)) void gauge_host_call(void*) {
    asm(R"(
        .set FUNCTION, 0
        .set ARGUMENTS, 4
        .set COUNT, 8
        .set SKEW, 12
        .set RETURNS_F64, 16
        .set RESULT_WORD, 20
        .set POPPED, 24
        .set RESULT_F64, 28

        pushl %ebp
        movl %esp, %ebp
        pushl %ebx
        pushl %esi
        pushl %edi
        subl $4, %esp                   # -16(%ebp): stack pointer at the call

        movl 8(%ebp), %ebx
        movl COUNT(%ebx), %ecx
        leal (,%ecx,4), %edx            # bytes of arguments
        movl %esp, %eax
        subl %edx, %eax
        subl SKEW(%ebx), %eax
        andl $-16, %eax
        addl SKEW(%ebx), %eax           # lowest address <= esp - bytes, == skew mod 16
        movl %eax, -16(%ebp)
        movl %eax, %esp
        movl %eax, %edi
        movl ARGUMENTS(%ebx), %esi
        cld
        rep movsl                       # first argument at the lowest address

        call *FUNCTION(%ebx)

        movl 8(%ebp), %ebx              # reload: the callee may not be well behaved
        movl %eax, RESULT_WORD(%ebx)
        movl %esp, %ecx
        subl -16(%ebp), %ecx
        movl %ecx, POPPED(%ebx)
        cmpl $0, RETURNS_F64(%ebx)
        je 1f
        fstpl RESULT_F64(%ebx)
1:
        leal -12(%ebp), %esp
        popl %edi
        popl %esi
        popl %ebx
        popl %ebp
        ret
    )");
}
