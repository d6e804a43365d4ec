/* The game data image, carried inside the delvanix program. */
    .section .rodata
    .balign 16
    .global delvanix_form_begin
    .global delvanix_form_end
delvanix_form_begin:
    .incbin DELVANIX_FORM_FILE
delvanix_form_end:
    .byte 0
    .section .note.GNU-stack,"",@progbits
