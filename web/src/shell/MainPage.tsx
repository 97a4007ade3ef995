export function MainPage() {
  return (
    <div className="main-page">
      <img src="/vessa.svg" alt="" width={32} height={32} />
      <span>岚舟工具箱</span>
    </div>
  );
}
